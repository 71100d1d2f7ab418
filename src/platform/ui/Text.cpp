#include "platform/ui/Text.h"

namespace platform {

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    runsDirty_ = true;
}

void Text::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    runsDirty_ = true;
}

void Text::setRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    runsDirty_ = true;
}

const std::vector<TextRun>& Text::runs() const {
    // The runs carry the label's size and an opaque white base; the renderer multiplies
    // by the label's colour, so a fade does not reparse the text.
    if (runsDirty_) {
        if (richText_) {
            runs_ = parseMarkup(text_, fontSize_, Color::white());
        } else {
            runs_.clear();
            size_t start = 0;
            bool first = true;
            while (true) {
                size_t nl = text_.find('\n', start);
                runs_.push_back(
                    {text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start), fontSize_,
                     Color::white(), !first});
                first = false;
                if (nl == std::string::npos) break;
                start = nl + 1;
            }
            if (text_.empty()) runs_.clear();
        }
        runsDirty_ = false;
    }
    return runs_;
}

std::string Text::plainText() const {
    return richText_ ? stripMarkup(text_) : text_;
}

} // namespace platform
