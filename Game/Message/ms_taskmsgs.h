#pragma once
// Messages of the task system: a task graph became active or inactive, a task dialog to show,
// and the answer to a dialog.

#include <optional>
#include <vector>

#include "Game/Message/ms_gameobjmsg.h"

namespace KVG {

class KVTaskActiveMsg : public KVMsg
{
public:
   typedef KVMsg Parent;
   DECLARE_CONOBJECT(KVTaskActiveMsg);
   KVTaskActiveMsg();
   ~KVTaskActiveMsg() override;

   bool IsActive() const { return active; }
   void SetActive(bool value) { active = value; }
   const char* GetTaskName() const { return taskName.getString(); }
   // Takes a reference to the new name and releases the previous one.
   void SetTaskName(const char* name);

   // Flag active, net string name.
   void pack(NetConnection* conn, BitStream* stream) override;
   void unpack(NetConnection* conn, BitStream* stream) override;

private:
   bool active = false;
   NetStringHandle taskName;
};

// What a task dialog message carries of its dialog data, in the order of the wire. The dialog
// data object of the task system fills it and is filled from it.
struct TaskDlgFields
{
   struct AcceptCost
   {
      S32 resourceKind = 0;
      S32 amount = 0;
   };

   S32 leading[4] = {0, 0, 0, 0};
   std::vector<S32> dialogKeys;
   bool onClickDlg = false;
   S32 acceptDlg = 0;
   std::vector<AcceptCost> acceptCosts; // on the wire only when acceptDlg is 1
   S32 dlgDataId = 0;
   S32 image = 0;

   void Pack(BitStream* stream) const;
   // False when a count does not fit what is left: the stream is then failed.
   bool Unpack(BitStream* stream);
};

// A task dialog for the player: an object list, the dialog's fields, the object the dialog is
// about (kept by id when it is not a client ghost) and how often delivery has been tried.
class KVTaskDlgMsg : public KVGameObjMsg
{
public:
   typedef KVGameObjMsg Parent;
   DECLARE_CONOBJECT(KVTaskDlgMsg);
   KVTaskDlgMsg();

   static constexpr S32 kMaxRetries = 100;

   // Inserts the object first and keeps its id, unless it is a client ghost.
   void SetObject(KVGameObj* object);
   // The first object of the list, else the object of the stored id as the client sees it:
   // its ghost when both ends of the connection exist (null while it has none), itself when
   // there is no local client connection.
   KVGameObj* GetObject() const;
   bool HasObjectRef() const;
   bool ObjectIdIsGameObj() const;
   S32 GetStoredObjectId() const { return storedObjectId; }

   // One more delivery attempt; false once kMaxRetries attempts have been counted.
   bool CountRetry();
   S32 GetRetryCount() const { return retryCount; }

   bool HasDialogData() const { return dialog.has_value(); }
   const TaskDlgFields* GetDialogData() const { return dialog ? &*dialog : nullptr; }
   void SetDialogData(const TaskDlgFields& fields) { dialog = fields; }
   void ClearDialogData() { dialog.reset(); }

   // After the list: int32 stored id, a flag (dialog data present) and the data's fields.
   void pack(NetConnection* conn, BitStream* stream) override;
   void unpack(NetConnection* conn, BitStream* stream) override;

private:
   std::optional<TaskDlgFields> dialog;
   S32 storedObjectId = 0;
   S32 retryCount = 0;
};

class KVDialogDoneMsg : public KVGameObjMsg
{
public:
   typedef KVGameObjMsg Parent;
   DECLARE_CONOBJECT(KVDialogDoneMsg);
   KVDialogDoneMsg();

   S32 GetValue() const { return value; }
   void SetValue(S32 answer) { value = answer; }

   void pack(NetConnection* conn, BitStream* stream) override;
   void unpack(NetConnection* conn, BitStream* stream) override;
   // List id, value.
   void AppendArgs(CharStream& text) override;

private:
   S32 value = 0;
};

} // namespace KVG
