#pragma once

#include <string>

#include "Classes/ShareFunction/ServiceReply.h"

// What the member screens send in their own way; they call the services through ServiceReply.
namespace MemberService {

// The app id as a JSON number (its integer value), for the calls that send it so.
ns::Value appIdNumber(const std::string& appId);

}  // namespace MemberService
