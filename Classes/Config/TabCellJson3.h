#pragma once

#include <memory>
#include <vector>

#include "Classes/Config/TabCellInfo3.h"
#include "Classes/Config/TableListInfo.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Geometry.h"

// Lays out the rows of the table list variant that puts the left picture across the top of the
// row and the texts below it.
class TabCellJson3 {
public:
    // One row per row object, in order; only the width of frame is used.
    std::vector<std::shared_ptr<TabCellInfo3>> parserTableListInfo(const TableListInfo& info,
                                                                   const ns::Array& rows,
                                                                   const ui::Rect& frame) const;
};
