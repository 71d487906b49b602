#pragma once

#include <memory>

#include "Classes/Config/TiebaInfo.h"
#include "Platform/Foundation/Value.h"

class TiebaInfoJson {
public:
    // Reads the object of a forum function page file; never fails.
    std::shared_ptr<TiebaInfo> parserJson(const ns::Value& object) const;
};
