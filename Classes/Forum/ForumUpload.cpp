/*
 * Turns a forum post into a multipart request, and the HTTP response to it into an outcome with a
 * text to show. request passes each picture through photoData before adding it, and read works
 * from the response body alone.
 */
#include "Classes/Forum/ForumUpload.h"

#include <cmath>

#include "Classes/ShareFunction/ServiceSettings.h"
#include "Classes/ShareFunction/ZRJSON.h"
#include "Platform/UIKit/ImageRepresentation.h"

namespace ForumUpload {

std::shared_ptr<net::FormDataRequest> request(const std::string& servlet, const Fields& fields,
                                              const std::vector<PhotoItemInfo>& photos, double sendingWidth) {
    auto upload = net::FormDataRequest::create(ServiceSettings::current().serviceBaseUrl + servlet);
    for (const auto& [name, value] : fields) upload->addPostValue(name, value);
    int number = 0;
    for (const PhotoItemInfo& photo : photos) {
        // Skipped before the number goes up, so the part names have no gap: three items with the
        // second empty give image1 and image2.
        if (!photo.image) continue;
        upload->addData("image" + std::to_string(++number), photoData(*photo.image, sendingWidth),
                        std::to_string(photo.tag) + ".jpg", "image/jpeg");
    }
    return upload;
}

std::string photoData(const ui::Image& photo, double sendingWidth) {
    const ui::Size size = photo.size();
    const double widest = 2 * sendingWidth;
    std::shared_ptr<const ui::Image> sent;
    // With a sendingWidth of 300, a 1200 x 801 photo becomes 600 x 401, as 400.5 is rounded up.
    if (size.width > widest && size.width > 0)
        sent = photo.scaledToSize({widest, std::ceil(size.height * widest / size.width)});
    // A failed encoding gives empty data, and request still adds the part.
    return ui::imageJPEGRepresentation(sent ? *sent : photo, 0.5).value_or(std::string());
}

Outcome read(const net::HttpResponse& response) {
    const auto text = response.text();
    const auto reply = text ? JSONValue(*text) : std::nullopt;
    if (!reply || !reply->isDictionary()) return {false, kFailureText};
    const bool sent = (*reply)["retFlag"].boolValue();
    const ns::Value& message = (*reply)["retMsg"];
    // The reply's own text wins for success and failure alike.
    if (message.isString() && !message.string().empty()) return {sent, std::string(message.string())};
    return {sent, sent ? "发送成功" : "发送失败"};
}

}  // namespace ForumUpload
