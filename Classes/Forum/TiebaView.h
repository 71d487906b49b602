#pragma once

#include <memory>

#include "Classes/Config/TiebaInfo.h"
#include "Platform/UIKit/ViewController.h"

// The forum screen. Its content belongs to a later part of the client; until then it is a plain screen of
// this name that keeps its forum record.
class TiebaView : public ui::ViewController {
public:
    // initWithInfo:
    explicit TiebaView(std::shared_ptr<TiebaInfo> info) : info_(std::move(info)) {}
    const std::shared_ptr<TiebaInfo>& info() const { return info_; }

private:
    std::shared_ptr<TiebaInfo> info_;
};
