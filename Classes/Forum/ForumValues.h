#pragma once

#include <string>
#include <vector>

#include "Classes/Config/TiebaInfo.h"
#include "Classes/Forum/TiebaBaseSendInfo.h"
#include "Classes/Forum/TiebaImgInfo.h"
#include "Classes/Forum/TiebaTopicInfo.h"
#include "Platform/Foundation/Value.h"

// The forum's records as the values the screen directory passes to the forum's other screens.
namespace ForumValues {

// The forum as its function page object (read back by TiebaInfoJson).
ns::Value forum(const TiebaInfo& info);
// The pictures' addresses, as the gallery takes them.
std::vector<std::string> pictureAddresses(const std::vector<TiebaImgInfo>& pictures);
ns::Value topic(const TiebaTopicInfo& topic);
ns::Value sendInfo(const TiebaBaseSendInfo& info);

}  // namespace ForumValues
