#include "app/timer/timer_job.h"

namespace pitdesk::app {

TimerResult TimerResult::Of(device::ReceiveResult result) {
  TimerResult r;
  r.job = TimerJob::Receive;
  switch (result.status) {
    case device::ReceiveStatus::Received:
      r.end = TimerEnd::Done;
      break;
    case device::ReceiveStatus::Cancelled:
      r.end = TimerEnd::Cancelled;
      break;
    default:
      r.end = TimerEnd::Failed;
      r.message = result.finalMessage;  // none when the link did not open
      break;
  }
  r.transfer = std::move(result);
  return r;
}

TimerResult TimerResult::Of(upload::UploadResult result) {
  TimerResult r;
  r.job = TimerJob::Upload;
  switch (result.status) {
    case upload::UploadStatus::Sent:
      r.end = TimerEnd::Done;
      break;
    case upload::UploadStatus::Cancelled:
      r.end = TimerEnd::Cancelled;
      break;
    default:
      // Refused (another model on the cable, no link) or cut off: the timer
      // may hold part of the change.
      r.end = TimerEnd::Failed;
      r.message = upload::EndMessage(result);
      break;
  }
  r.transfer = result;
  return r;
}

TimerResult TimerResult::NotStarted(TimerJob job, TimerEnd end) {
  TimerResult r;
  r.job = job;
  r.end = end;
  return r;
}

// The uploads' formula; for a receive it is the shift by the model's image
// size written as a division.
int ProgressPercent(std::uint32_t done, std::uint32_t total) { return upload::UploadProgress(done, total); }

}  // namespace pitdesk::app
