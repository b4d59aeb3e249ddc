#include "ui/gameplay/TextFormat.h"

namespace drovenne::ui {

std::string WithNumber(std::string text, int number)
{
    const std::string token = "{n}";
    const std::string value = std::to_string(number);
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) {
        text.replace(at, token.size(), value);
    }
    return text;
}

} // namespace drovenne::ui
