/*
 * Keeps a count and both ends in step through every change: an empty list has a null head and tail
 * and a count of 0. Copies get nodes of their own by going through Add, but share the item
 * pointers with the source. Lookups walk from the head, so access by index takes time in
 * proportion to the index. An iterator holds a bare pointer to the node it will give next, so that
 * node must not be removed while the iterator is in use.
 */
#include "src/list.h"

#include <cstdlib>

#include "engine/core/assert.h"
#include "engine/core/memory.h"
#include "engine/core/random.h"

namespace KVG {

List::List() : count(0), head(nullptr), tail(nullptr) {}

List::List(const List* other) : List()
{
   AppendAll(other);
}

List::List(const List& other) : List()
{
   AppendAll(&other);
}

List& List::operator=(const List& other)
{
   // Without this test, assigning a list to itself would free the nodes before they could be
   // copied.
   if (this != &other) {
      Clear();
      AppendAll(&other);
   }
   return *this;
}

List::~List()
{
   Clear();
}

void List::AppendAll(const List* other)
{
   if (!other)
      return;
   // The other list must not be this one: each Add would lengthen the chain being walked and the
   // loop would not end.
   for (const ListNode* node = other->head; node; node = node->next)
      Add(node->item);
}

ListNode* List::Add(void* item)
{
   ListNode* const node = hwNew ListNode{item, nullptr, tail};
   if (tail)
      tail->next = node;
   else
      head = node;
   tail = node;
   ++count;
   return node;
}

bool List::Remove(const void* item)
{
   for (ListNode* node = head; node; node = node->next) {
      if (node->item != item)
         continue;
      if (node->prev)
         node->prev->next = node->next;
      else
         head = node->next;
      if (node->next)
         node->next->prev = node->prev;
      else
         tail = node->prev;
      delete node;
      --count;
      return true;
   }
   return false;
}

void* List::Get(S32 index) const
{
   if (index < 0 || index >= count)
      return nullptr;
   const ListNode* node = head;
   while (index-- > 0)
      node = node->next;
   return node->item;
}

bool List::Contains(const void* item) const
{
   for (const ListNode* node = head; node; node = node->next)
      if (node->item == item)
         return true;
   return false;
}

void List::Sort(int (*compare)(const void*, const void*))
{
   if (count < 2 || !compare)
      return;
   // Only the item pointers are sorted and written back; the nodes keep their places and links, so
   // a ListNode pointer kept by a caller may hold another item afterwards.
   void** const items = hwNew void * [std::size_t(count)];
   S32 i = 0;
   for (const ListNode* node = head; node; node = node->next)
      items[i++] = node->item;
   std::qsort(items, std::size_t(count), sizeof(void*), compare);
   i = 0;
   for (ListNode* node = head; node; node = node->next)
      node->item = items[i++];
   delete[] items;
}

void* List::GetRandom() const
{
   if (count == 0)
      return nullptr;
   if (count == 1)
      return head->item;
   // With 5 items a draw of 16384 gives 2.5, cut to index 2, and 32767 gives just under 5, so
   // index 4.
   S32 index = S32(dRand() / 32768.0 * count);
   if (index >= count) // only reachable with a generator outside 0..32767
      index = count - 1;
   return Get(index);
}

void List::Clear()
{
   ListNode* node = head;
   while (node) {
      ListNode* const next = node->next;
      delete node;
      node = next;
   }
   head = tail = nullptr;
   count = 0;
}

ListIterator::ListIterator(const List* list) : current(list ? list->GetHead() : nullptr) {}

ListIterator::ListIterator(const List& list) : current(list.GetHead()) {}

void* ListIterator::Next()
{
   AssertFatal(current, "current");
   void* const item = current->item;
   current = current->next;
   return item;
}

} // namespace KVG
