// A text label: UTF-8 text, font size, colour, alignment, best fit, and inline markup
// (see Markup.h) parsed into styled runs for the renderer. A label is not a raycast
// target unless set to be, so text over a board or a button never takes its taps.
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Markup.h"

#include <string>
#include <vector>

namespace platform {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    Text() { setRaycastTarget(false); }
    explicit Text(std::string text, float fontSize = 40) : Text() {
        setText(std::move(text));
        setFontSize(fontSize);
    }

    // --- Content ---
    const std::string& text() const { return text_; }
    void setText(std::string text); // with markup unless rich text is off
    float fontSize() const { return fontSize_; }
    void setFontSize(float size); // the size of text outside <size> tags
    bool richText() const { return richText_; }
    void setRichText(bool on);                // off: tags are shown as written
    const std::vector<TextRun>& runs() const; // the styled runs (colours before the label's alpha)
    std::string plainText() const;            // the text without markup

    // --- Layout ---
    TextAlign alignment() const { return align_; }
    void setAlignment(TextAlign a) { align_ = a; } // within the rectangle; MiddleCenter
    bool bestFit() const { return bestFit_; }
    void setBestFit(bool on) { bestFit_ = on; } // shrink the font (down to minSize) to fit the rectangle
    bool wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; } // off: lines break only at "\n" (a caption on one line; best fit shrinks it)
    float bestFitMinSize() const { return minSize_; }
    float bestFitMaxSize() const { return maxSize_; }
    void setBestFitRange(float minSize, float maxSize) { minSize_ = minSize, maxSize_ = maxSize; }
    const std::string& font() const { return font_; }
    void setFont(std::string name) { font_ = std::move(name); } // empty: the game's default font

  private:
    std::string text_;
    std::string font_;
    float fontSize_ = 40;
    float minSize_ = 10;
    float maxSize_ = 300;
    TextAlign align_ = TextAlign::MiddleCenter;
    bool bestFit_ = false;
    bool wrap_ = true;
    bool richText_ = true;
    mutable bool runsDirty_ = true;
    mutable std::vector<TextRun> runs_;
};

} // namespace platform
