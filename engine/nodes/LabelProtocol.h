// Text access shared by every label kind, so code that is handed "some
// label" can set its text without knowing which kind it is.
#pragma once
#include <string>

namespace eng {

class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;
    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;
};

}  // namespace eng
