#pragma once
// What the timer controller does with the link, and how a job ended: done,
// failed (with what the user is told) or cancelled.
#include <QMetaType>
#include <cstdint>
#include <optional>
#include <variant>

#include "app/timer/device_messages.h"
#include "device/receive.h"
#include "device/status_message.h"
#include "upload/upload_blocks.h"

namespace pitdesk::app {

enum class TimerJob {
  None,
  Poll,     // a presence tick (it may set a new timer's clock)
  Receive,  // the timer's memory into a file
  Upload,   // blocks of an image to the timer
};

// The answer to a receive or upload asked for.
enum class TimerRequest {
  Started,  // it holds the link now
  Queued,   // it waits for the poll tick that holds the link, then starts
  Refused,  // another job holds the link or waits for it: nothing happens
};

enum class TimerEnd { Done, Failed, Cancelled };

struct TimerResult {
  TimerJob job = TimerJob::None;
  TimerEnd end = TimerEnd::Failed;
  // What the user is told about a failure; none where it is silent (a
  // receive whose link did not open, a request dropped because the timer
  // went while it waited).
  std::optional<device::StatusMessage> message;
  // What the transfer returned; nothing for a request that never started.
  std::variant<std::monostate, device::ReceiveResult, upload::UploadResult> transfer;

  static TimerResult Of(device::ReceiveResult result);
  static TimerResult Of(upload::UploadResult result);
  // A request that ended before it took the link.
  static TimerResult NotStarted(TimerJob job, TimerEnd end);

  const device::ReceiveResult* received() const { return std::get_if<device::ReceiveResult>(&transfer); }
  const upload::UploadResult* uploaded() const { return std::get_if<upload::UploadResult>(&transfer); }
};

// The progress bar's value: done * 100 / total, rounded down (above 100 when
// more than the total came).
int ProgressPercent(std::uint32_t done, std::uint32_t total);

}  // namespace pitdesk::app

Q_DECLARE_METATYPE(pitdesk::app::TimerJob)
Q_DECLARE_METATYPE(pitdesk::app::TimerResult)
