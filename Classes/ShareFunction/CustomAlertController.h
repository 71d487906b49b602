/*
 * Lets the code that shows an alert leave data on it for the handler that runs later. create()
 * builds the shared instance through the inherited constructors; the extra fields are set
 * afterwards and are independent of one another. Until then they read as 0, an empty any and an
 * empty string.
 */
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/UIKit/AlertController.h"

// An alert controller that carries an object, an address and an advert id for its handlers.
class CustomAlertController : public ui::AlertController {
public:
    using ui::AlertController::AlertController;
    // alertControllerWithTitle:message:preferredStyle:
    static std::shared_ptr<CustomAlertController> create(std::string title, std::string message,
                                                         ui::AlertControllerStyle style) {
        return std::make_shared<CustomAlertController>(std::move(title), std::move(message), style);
    }

    int32_t advertId() const { return advertId_; }
    void setAdvertId(int32_t id) { advertId_ = id; }
    const std::any& object() const { return object_; }
    void setObject(std::any object) { object_ = std::move(object); }
    const std::string& url() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }

private:
    int32_t advertId_ = 0;
    std::any object_;
    std::string url_;
};
