#pragma once

#include "IControl.h"
#include "Rect.h"
#include "TextStyle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace iplug::igraphics
{

// A text entry drawn inside the editor instead of a native edit box. Installed
// in the graphics object's text-entry slot, it is handed every text-entry
// request: it takes the text, selects it all and measures its characters.
// Drawing, key handling and the editing engine belong to whoever builds on it.
class TextEntryControl : public IControl
{
public:
  // The editing engine's cursor and selection, in UTF-16 units.
  struct EditState
  {
    int32_t cursor = 0;      // cursor position
    int32_t selectStart = 0; // first selected unit
    int32_t selectEnd = 0;   // one past the last selected unit

    // Same cursor and selection.
    bool operator==(const EditState&) const = default;
  };

  // An idle text entry with empty bounds.
  TextEntryControl();

  // Opens an entry over bounds in the style with the text, all of it selected; the parameter index
  // and the maximum length are for the editing engine that builds on this control.
  void CreateTextEntry(int paramIdx, const TextStyle& style, const Rect& bounds, int length, const char* str);
  // Replaces the text (UTF-8) and forgets the character widths.
  void SetText(const char* str);
  // Measures every character's width when they are not measured yet.
  void CharacterWidths();
  // The width a character adds after the previous one (0: none), measured in the control's style.
  float CharWidth(char32_t c, char32_t previous) const;
  // Selects the whole text; marks the control dirty when the selection changed.
  void SelectAll();
  // Ends the entry with its text, which goes to the control whose value it edits; the control is then idle.
  void CommitEntry();
  // Ends the entry without a result; the control is then idle.
  void CancelEntry();
  // While editing: a click outside the entry cancels it.
  void OnMouseDown(float x, float y, const MouseModifiers& mod) override;
  // While editing: the wheel cancels the entry.
  void OnMouseWheel(float x, float y, const MouseModifiers& mod, float delta) override;
  // While editing: Enter commits, Escape cancels.
  bool OnKeyDown(float x, float y, const KeyInput& key) override;
  // Draws nothing: the entry's look is left to a derived control.
  void Draw(IGraphics&) override {}

  // The text, UTF-16.
  const std::u16string& GetText() const { return mEditString; }
  // The width of every UTF-16 unit (the second unit of a pair adds nothing), empty until measured.
  const std::vector<int32_t>& GetCharWidths() const { return mCharWidths; }
  // The cursor and selection.
  const EditState& GetEditState() const { return mEditState; }
  // True while an entry is open.
  bool IsEditing() const { return mEditing; }

protected:
  std::u16string mEditString;
  std::vector<int32_t> mCharWidths;
  EditState mEditState;
  bool mEditing = false;
};

} // namespace iplug::igraphics
