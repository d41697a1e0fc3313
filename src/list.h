#pragma once
// The utility library's doubly linked list of untyped pointers. It owns its nodes, never the
// items; the same item may be held more than once.

#include "engine/core/types.h"

namespace KVG {

struct ListNode
{
   void* item;
   ListNode* next;
   ListNode* prev;
};

class List
{
public:
   List();
   // Appends every item of the other list in order; a null list gives an empty list.
   explicit List(const List* other);
   List(const List& other);
   List& operator=(const List& other);
   ~List();

   S32 GetCount() const { return count; }
   const ListNode* GetHead() const { return head; }

   ListNode* Add(void* item);
   // Unlinks the first node from the head that holds item.
   bool Remove(const void* item);
   // Null for a negative index or one at or past the count.
   void* Get(S32 index) const;
   bool Contains(const void* item) const;
   // The C library's quicksort: compare receives pointers to two item pointers; not stable.
   void Sort(int (*compare)(const void*, const void*));
   // Null when empty; the only item of a one-item list without a draw; otherwise the item at
   // (int)(dRand() / 32768.0 * count).
   void* GetRandom() const;
   // Frees every node; the items are untouched.
   void Clear();

private:
   void AppendAll(const List* other);

   S32 count;
   ListNode* head;
   ListNode* tail;
};

// Walks a list from its head. Next past the end is a programming error.
class ListIterator
{
public:
   explicit ListIterator(const List* list);
   explicit ListIterator(const List& list);

   bool HasNext() const { return current != nullptr; }
   void* Next();

private:
   const ListNode* current;
};

} // namespace KVG
