#pragma once

#include <memory>

#include "Classes/Config/FunVideoInfo.h"
#include "Platform/UIKit/ViewController.h"

// The video function page.
class FunVideoController : public ui::ViewController {
public:
    // initWithInfo:
    explicit FunVideoController(std::shared_ptr<FunVideoInfo> info) : info_(std::move(info)) {}
    const std::shared_ptr<FunVideoInfo>& info() const { return info_; }

private:
    std::shared_ptr<FunVideoInfo> info_;
};
