#pragma once

#include "HeapBuffer.h"
#include "HeapString.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

namespace iplug
{

// The kind of a parameter.
enum ParamType : int32_t
{
  kTypeNone = 0,
  kTypeBool = 1,
  kTypeInt = 2,
  kTypeEnum = 3,
  kTypeDouble = 4
};

// A parameter's flags (a bit set).
enum ParamFlags : int32_t
{
  kFlagsNone = 0,
  kFlagCannotAutomate = 1, // hosts may not automate it
  kFlagStepped = 2,        // values are rounded to a multiple of the step
  kFlagNegateDisplay = 4,  // the displayed number is the negated value
  kFlagSignDisplay = 8     // non-zero numbers show an explicit sign
};

// The unit code every parameter of this system carries.
inline constexpr int32_t kUnitCustom = 21;

// Names, labels, groups and display texts hold at most this many bytes.
inline constexpr int32_t kMaxParamText = 31;

// A value of a parameter with the text shown for it.
struct DisplayText
{
  double value = 0.0;                   // the value the text stands for
  char text[kMaxParamText + 1] = {};    // at most 31 bytes and a NUL
};

// One plug-in parameter: kind, range, step, default, display rules and its
// current value. The value is the only field written after definition; it is
// an atomic double, so any thread may read or write it without a lock. A
// parameter never holds a non-finite value.
class IParam
{
public:
  // The mapping between a parameter's plain value and the normalised range 0 to 1.
  class Shape
  {
  public:
    virtual ~Shape() = default;
    // A new shape equal to this one.
    virtual std::unique_ptr<Shape> Copy() const = 0;
    // Called when a parameter takes the shape over.
    virtual void Attach(const IParam& /*param*/) {}
    // The shape's display kind.
    virtual int DisplayKind() const = 0;
    // The plain value of a normalised n.
    virtual double NormalToValue(double n, const IParam& param) const = 0;
    // The normalised value of a plain v.
    virtual double ValueToNormal(double v, const IParam& param) const = 0;
  };

  // The linear mapping min + n x (max - min); a range of zero width maps every value to 0.
  class ShapeLinear : public Shape
  {
  public:
    std::unique_ptr<Shape> Copy() const override;
    int DisplayKind() const override { return 0; }
    double NormalToValue(double n, const IParam& param) const override;
    double ValueToNormal(double v, const IParam& param) const override;
  };

  // Formats a value into the text itself when set.
  using DisplayFunc = std::function<void(double value, HeapString& out)>;
  // Parses a text into a value itself when set.
  using TextFunc = std::function<double(const char* text)>;

  // A parameter of no kind yet, range 0 to 1, step 1, value 0 and a linear shape.
  IParam();
  IParam(const IParam&) = delete;
  IParam& operator=(const IParam&) = delete;

  // Defines a double parameter (the kind stays when an int or enum definition ends here).
  // A non-finite default becomes min; max is raised to at least min + step.
  void DefineDouble(const char* name, double defaultValue, double min, double max, double step, const char* label = "",
                    int32_t flags = kFlagsNone, const char* group = "", const Shape& shape = ShapeLinear(),
                    int32_t unit = kUnitCustom, DisplayFunc displayFunc = nullptr, TextFunc textFunc = nullptr);
  // Defines a stepped int parameter with step 1 and a linear shape.
  void DefineInt(const char* name, int defaultValue, int min, int max, const char* label = "", int32_t flags = kFlagsNone,
                 const char* group = "");
  // Defines an enum of count values 0 .. count - 1, with the given texts for the
  // first values; pass no texts (or a single null) to add them afterwards.
  template <class... Texts>
  void DefineEnum(const char* name, int defaultValue, int count, const char* label, int32_t flags, const char* group,
                  Texts... texts)
  {
    DefineEnumTexts(name, defaultValue, count, label, flags, group, {static_cast<const char*>(texts)...});
  }
  // Appends an entry to the text table.
  void AddDisplayText(double value, const char* text);

  // x rounded to the step when stepped, then held in min .. max; a non-finite x gives the default.
  double ClampValue(double x) const;
  // Stores ClampValue(x) atomically.
  void SetValue(double x);
  // The current value (atomic load).
  double Value() const { return mValue.load(); }
  // The normalised form of a plain x, in 0 .. 1.
  double NormalizeValue(double x) const;
  // The plain value of a normalised n.
  double FromNormalized(double n) const;
  // The default, normalised when asked.
  double DefaultValue(bool normalized = false) const;

  // Writes the display text of a value (a normalised one when normalized is set).
  void FormatDisplay(double value, bool normalized, HeapString& out, bool useDisplayTexts = true) const;
  // The plain value a text stands for; independent of the process locale.
  double ParseDisplayText(const char* text) const;
  // The text of the first entry whose value equals value exactly, else the empty text.
  const char* DisplayTextForValue(double value) const;
  // The text of entry index (and its value into value when given); the empty text outside the table.
  const char* DisplayTextAt(int index, double* value = nullptr) const;
  // The number of text-table entries.
  int DisplayTextCount() const;
  // The label, or the empty text when the current value (truncated) has a non-empty entry.
  const char* UnitLabel() const;

  // Definition accessors.
  const char* Name() const { return mName; }
  const char* Label() const { return mLabel; }
  const char* GroupName() const { return mGroup; }
  ParamType Type() const { return mType; }
  int32_t Unit() const { return mUnit; }
  int32_t Flags() const { return mFlags; }
  double Min() const { return mMin; }
  double Max() const { return mMax; }
  double Step() const { return mStep; }
  int32_t Precision() const { return mPrecision; }
  const Shape& GetShape() const { return *mShape; }

private:
  // The enum definition behind DefineEnum.
  void DefineEnumTexts(const char* name, int defaultValue, int count, const char* label, int32_t flags,
                       const char* group, std::initializer_list<const char*> texts);
  const DisplayText* Texts() const;

  ParamType mType = kTypeNone;
  int32_t mUnit = kUnitCustom;
  std::atomic<double> mValue{0.0};
  double mMin = 0.0;
  double mMax = 1.0;
  double mStep = 1.0;
  double mDefault = 0.0;
  int32_t mPrecision = 0;
  int32_t mFlags = kFlagsNone;
  char mName[kMaxParamText + 1] = {};
  char mLabel[kMaxParamText + 1] = {};
  char mGroup[kMaxParamText + 1] = {};
  std::unique_ptr<Shape> mShape;
  DisplayFunc mDisplayFunc;
  TextFunc mTextFunc;
  HeapBuffer mDisplayTexts{4096};
};

} // namespace iplug
