#pragma once

#include <memory>

#include "Classes/Config/TiebaInfo.h"
#include "Platform/UIKit/ViewController.h"

// The forum's right-hand menu. Its content belongs to a later part of the client; until then it is a plain
// screen of this name that keeps its forum record.
class TiebaRightMenuView : public ui::ViewController {
public:
    // initWithInfo:
    explicit TiebaRightMenuView(std::shared_ptr<TiebaInfo> info) : info_(std::move(info)) {}
    const std::shared_ptr<TiebaInfo>& info() const { return info_; }

private:
    std::shared_ptr<TiebaInfo> info_;
};
