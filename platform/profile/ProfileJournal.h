#pragma once
// CProfileJournal: the undo history of one running program, as a journal of the profile edits
// its own writes made (section, key, value before, value after), heard through the store's edit
// hook. Nothing of it is stored.
//
// What callers rely on:
//  - Writes made between two Seal() calls form one step. A step that Begin() opened carries its
//    label and merge tag; one without a label is named from its keys by the window layer.
//  - A new step merges into the last one (the first value before is kept, the last value after
//    taken) when both carry the same non-empty merge tag, or when neither was begun and the new
//    step's first key is the first key that the last step's latest message wrote (so typing in
//    one field is one step, not one per keystroke, also when the first keystroke created other
//    keys after it); never right after an undo or a redo.
//  - Undo and redo go through CProfileStore::ApplyIfUnchanged: a step is applied only when every
//    key still holds what the step left there (another running instance's edit is never
//    overwritten), and then exactly restores each value (an absent key is removed again).
//  - A new step empties the redo list; at most `depth` steps are kept, the oldest going first.
#include "platform/profile/ProfileStore.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

class CProfileJournal {
public:
    static constexpr std::size_t kDefaultDepth = 500;

    struct Step {
        std::vector<CProfileStore::KeyEdit> edits; // one per key, in the order first written
        std::string label;                         // code page 932; empty: the labeller's
        std::string mergeTag;
        bool begun = false;
    };
    enum class Outcome { Done, Nothing, Changed, Failed };

    explicit CProfileJournal(CProfileStore& store, std::size_t depth = kDefaultDepth);
    ~CProfileJournal();
    CProfileJournal(const CProfileJournal&) = delete;
    CProfileJournal& operator=(const CProfileJournal&) = delete;

    // The next writes, until Seal(), form a step told as `label`; a step with a non-empty
    // mergeTag joins the last step when that carries the same tag.
    void Begin(std::string label, std::string mergeTag = {});
    // Ends the step in progress: the next write starts a new one. The window layer calls it
    // once per handled message.
    void Seal();
    // The next step never merges into the last one (a drag ends, another item is chosen).
    void Break();

    // Writes to this section are no design change (the window's placement, the zoom): they
    // make no step.
    void SkipSection(const char* section);

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    std::size_t UndoCount() const { return m_undo.size(); }
    std::size_t RedoCount() const { return m_redo.size(); }
    // The step Undo() or Redo() would apply next, or null.
    const Step* UndoStep() const { return m_undo.empty() ? nullptr : &m_undo.back(); }
    const Step* RedoStep() const { return m_redo.empty() ? nullptr : &m_redo.back(); }

    Outcome Undo();
    Outcome Redo();

private:
    void Record(const CProfileStore::KeyEdit& edit);
    bool MergesInto(const Step& last, const CProfileStore::KeyEdit& edit) const;
    Outcome Move(std::deque<Step>& from, std::deque<Step>& to, bool undo);

    CProfileStore& m_store;
    std::size_t m_depth;
    std::deque<Step> m_undo; // the newest at the back
    std::deque<Step> m_redo;
    bool m_open = false;                    // the last step in m_undo takes the next writes
    bool m_barrier = true;                  // the next step starts anew, merging into nothing
    bool m_applying = false;                // an undo or redo writes: not recorded
    std::vector<CString> m_skipped;         // sections, ASCII case folded
    std::vector<CString> m_messageKeys;     // the keys the message in progress wrote
    std::vector<CString> m_lastMessageKeys; // the first of the last sealed message of the last step
    std::string m_nextLabel;                // Begin()'s, for the next step
    std::string m_nextTag;
    bool m_nextBegun = false;
};
