/*
 * Copies the forum's typed records into generic values under fixed string keys, which a reader has
 * to match exactly.
 */
#include "Classes/Forum/ForumValues.h"

namespace ForumValues {

// sys_moduleType is the same for every forum; the other values come from the record.
ns::Value forum(const TiebaInfo& info) {
    return ns::Dictionary{{"sys_moduleType", "3010"}, {"tiebaId", info.tiebaId},
                          {"style_pic", info.tbPic},  {"data_text", info.tbName},
                          {"data_pic", info.tbIcon},  {"style_navBgColor", info.tbColor}};
}

// Keeps order and count, empty addresses included, so an index into the result is also the index
// of the picture.
std::vector<std::string> pictureAddresses(const std::vector<TiebaImgInfo>& pictures) {
    std::vector<std::string> addresses;
    addresses.reserve(pictures.size());
    for (const TiebaImgInfo& picture : pictures) addresses.push_back(picture.imgUrl);
    return addresses;
}

ns::Value topic(const TiebaTopicInfo& topic) {
    return ns::Dictionary{{"tiebaId", topic.tiebaId}, {"topicId", topic.topicId},
                          {"userId", topic.userId},   {"title", topic.title},
                          {"content", topic.content}, {"isCollect", topic.isCollect}};
}

ns::Value sendInfo(const TiebaBaseSendInfo& info) {
    ns::Value value(
        ns::Dictionary{{"userId", info.userId}, {"tiebaId", info.tiebaId}, {"topicId", info.topicId}});
    // An absent id leaves its key out altogether, so a reader has to expect that commentId or
    // replyId may be missing.
    if (info.commentId) value.set("commentId", *info.commentId);
    if (info.replyId) value.set("replyId", *info.replyId);
    return value;
}

}  // namespace ForumValues
