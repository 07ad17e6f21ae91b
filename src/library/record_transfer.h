#pragma once

#include "common/orvled_export.h"
#include "library/library_record.h"
#include "platform/dispatch.h"

namespace orv {

/// Copies a control's whole configuration into a record, through its
/// properties by name, in the order the library page reads them. Notes,
/// Description and Reserved are left empty. The control's selectors are put
/// back as they were. A failing property read throws Failure.
ORVLED_EXPORT LibraryRecord CaptureControl(Dispatch& control);

/// Writes a record into a control through its properties by name, with
/// AutoRedraw off until the end, so the control lays out and draws once. Each
/// value is subject to the control's own limits; a refused value is skipped as
/// the control skips it. Ends with the record's AutoRedraw (and Refresh when it
/// is False) and all selectors at 0. When a property write fails, AutoRedraw
/// is put back as it was before and the failure is rethrown.
ORVLED_EXPORT void ApplyToControl(Dispatch& control, const LibraryRecord& record);

}  // namespace orv
