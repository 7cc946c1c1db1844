#pragma once
// The times workbook: one sheet per recorded session with the session's
// facts, its drivers with tyre temperatures, their best times and every lap
// with its splits and average speed.
#include <filesystem>
#include <vector>

#include "export/export_texts.h"
#include "export/xls/workbook.h"
#include "session/decoded_image.h"
#include "session/device_model.h"

namespace pitdesk::exporting {

// The drivers a session's sheet lists, by driver number. An Orvane session
// lists drivers 1..DriverCount (at most 4); a Celvo session lists the
// drivers who drove (LapCount not 0), since its DriverCount only counts them.
std::vector<int> ExportedDrivers(const SESSIONREC& session, DeviceModel model);

// Replaces the workbook's sheets by one finished sheet per recorded slot;
// returns the number of sheets. The drivers and speeds follow the model of
// the image the sessions came from (decoded.sessionsModel).
int FillTimesWorkbook(xls::Workbook& book, const DecodedImage& decoded, const TimesTexts& texts = {});

// Writes the times workbook to `path`. With no recorded session nothing is
// written and 0 is returned; otherwise the number of sheets. Throws
// xls::WriteError with the system's reason when the file cannot be written;
// an existing file is then left as it was.
int ExportTimes(const DecodedImage& decoded, const std::filesystem::path& path, const TimesTexts& texts = {});

}  // namespace pitdesk::exporting
