#pragma once
// How lines of text sit inside a label's box.

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

}  // namespace eng
