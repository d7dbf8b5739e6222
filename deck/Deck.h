// SPDX-License-Identifier: MIT
#pragma once

// The training state, the display elements the training logic acts on, and the rounding
// helpers it counts with.

#include <cstdint>
#include <string>
#include <vector>

namespace deck {

// 1024 card sides, indexed from 1. Card k is the pair 2k-1 (first side), 2k (second side).
// Every slot reads as empty text until it is written; the slots are only made as far up as
// they have been written, so a table costs nothing until a deck is loaded into it.
class SideTable {
public:
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Fuzzing builds hold 4 cards, so that inputs of a few hundred bytes, UTF-16 ones too,
    // already fill the table and explore what the readers do past it; every use follows
    // this constant.
    static constexpr int kSize = 8;
#else
    static constexpr int kSize = 1024;
#endif
    // Whole cards the table holds: the most a card file can train.
    static constexpr int kCards = kSize / 2;

    // Throws std::out_of_range outside 1 to 1024: no index may reach past the table.
    std::u16string& operator[](int index);
    const std::u16string& operator[](int index) const;

    // Moves the slots written in `written` over the same slots here; the others stay.
    void TakeWrittenSlots(SideTable&& written);

private:
    std::vector<std::u16string> slots_;
};

inline const std::u16string kNormal = u"normal";
inline const std::u16string kInverted = u"inverted";

struct TrainingState {
    SideTable side_rec;
    // After a load: stored sides minus 1, so 2n-1 for n cards, -1 for none. The summary
    // replaces it by the number of words.
    std::int32_t max_rec = 0;
    // The current card's first side: 1, 3, 5...
    std::int32_t Count_rec = 1;
    // Cards whose answer was revealed since the last load.
    int fail_count = 0;
    bool deck_open = false;
    // "normal" asks the first side; anything else asks the second.
    std::u16string mode_rec = kInverted;
    // The next slot the reader fills.
    int next_rec = 1;
    // Why the last load found no cards, in a short line for the user; empty otherwise.
    std::u16string no_cards_reason;
};

// A label or button as the training logic sees it.
class DisplayElement {
public:
    virtual ~DisplayElement() = default;
    virtual void SetText(const std::u16string& text) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    // Paints now, before the caller goes on.
    virtual void Redraw() = 0;
};

class ProgressElement {
public:
    virtual ~ProgressElement() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetPosition(int position) = 0;
    // The minimum stays 0.
    virtual void SetMax(int max) = 0;
    virtual void StepBy(int step) = 0;
};

// The window's controls that the training logic writes to.
class Display {
public:
    virtual ~Display() = default;
    virtual DisplayElement& Label1() = 0;  // the question
    virtual DisplayElement& Label2() = 0;  // the answer
    virtual DisplayElement& Button3() = 0; // the open button
    virtual DisplayElement& Button4() = 0; // the direction button
    virtual ProgressElement& ProgressBar1() = 0;
};

// Nearest integer, ties to the even one (0.5 -> 0, 1.5 -> 2, -0.5 -> 0), whatever the
// floating-point rounding mode. x must be finite and well inside the int64 range.
std::int64_t RoundHalfEven(double x);

// Drops the fraction: 19.5 -> 19, -0.5 -> 0.
std::int64_t TruncTowardZero(double x);

} // namespace deck
