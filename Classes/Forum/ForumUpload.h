#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Forum/PhotoItemInfo.h"
#include "Platform/Net/FormDataRequest.h"

// The forum's form uploads of comments, topics and reports with their photos: a multipart POST to a
// servlet under the service base URL, the text fields in order, then the photos as JPEG parts
// "image1", "image2", ... named after their tags ("2003.jpg"). Photos wider than twice the sending
// view are sent at that width. The reply is a JSON object {retFlag, retMsg}.
namespace ForumUpload {

using Fields = std::vector<std::pair<std::string, std::string>>;

std::shared_ptr<net::FormDataRequest> request(const std::string& servlet, const Fields& fields,
                                              const std::vector<PhotoItemInfo>& photos, double sendingWidth);

// The photo as it is sent: JPEG at quality 0.5, redrawn exactly 2 x sendingWidth wide (height in
// proportion, rounded up) when it is wider.
std::string photoData(const ui::Image& photo, double sendingWidth);

// What the reply says: whether the post was taken, and the text to show (the reply's retMsg, or a
// fixed text when it has none).
struct Outcome {
    bool sent = false;
    std::string message;
};
Outcome read(const net::HttpResponse& response);

// Shown when the upload did not get through; a reply body is never shown to the member.
inline constexpr const char* kFailureText = "网络不给力，发送失败";
// Shown when the member stopped an upload that may already have been stored.
inline constexpr const char* kCancelledText = "已取消发送，内容可能已经发出，请稍后刷新查看";

}  // namespace ForumUpload
