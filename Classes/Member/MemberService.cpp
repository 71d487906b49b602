/*
 * Converts a text app id into an integer value for requests.
 */
#include "Classes/Member/MemberService.h"

namespace MemberService {

ns::Value appIdNumber(const std::string& appId) {
    return ns::Value(static_cast<long long>(ns::textIntValue(appId)));
}

}  // namespace MemberService
