/*
 * Declares the step that turns a table list object into its record.
 */
#pragma once

#include <memory>

#include "Classes/Config/TableListInfo.h"
#include "Platform/Foundation/Value.h"

class TableListInfoJson {
public:
    std::shared_ptr<TableListInfo> parserJson(const ns::Value& object) const;
};
