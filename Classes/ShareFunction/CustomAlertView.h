#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/AlertView.h"

// An alert view that carries data for its delegate: an object, an address or key, and an
// advert id. The delegate tells alerts apart by their tag and reads the fields when dismissed.
class CustomAlertView : public ui::AlertView {
public:
    // initWithTitle:message:delegate:cancelButtonTitle:otherButtonTitles:
    static std::shared_ptr<CustomAlertView> create(std::string title, std::string message,
                                                   std::weak_ptr<ui::AlertViewDelegate> delegate,
                                                   std::string cancelButtonTitle,
                                                   const std::vector<std::string>& otherButtonTitles = {});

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
