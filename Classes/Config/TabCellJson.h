#pragma once

#include <memory>
#include <vector>

#include "Classes/Config/TabCellInfo.h"
#include "Classes/Config/TableListInfo.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Geometry.h"

// Lays out the rows of the table list variants that put the texts beside the pictures.
class TabCellJson {
public:
    // One row per row object, in order; only the width of frame is used. Pictures are loaded from
    // the client resource directory now and kept in the rows.
    std::vector<std::shared_ptr<TabCellInfo>> parserTableListInfo(const TableListInfo& info,
                                                                  const ns::Array& rows,
                                                                  const ui::Rect& frame) const;
};
