#pragma once

#include <memory>

#include "Classes/Config/View360Info.h"
#include "Platform/Foundation/Value.h"

class View360InfoJson {
public:
    // Reads a 360° page item; never fails.
    std::shared_ptr<View360Info> parserJson(const ns::Value& object) const;
};
