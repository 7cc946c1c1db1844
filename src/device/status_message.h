#pragma once
// The status-line messages of the device link. The core names each message
// and gives its English text, picture and display time; the window turns the
// id into its translated text (the English texts are the source strings).
#include <string>
#include <string_view>
#include <vector>

#include "session/device_model.h"
#include "session/translatable.h"

namespace pitdesk::device {

enum class DeviceMessage {
  OrvaneReady,          // "Your <B>TRENVIK</B> Orvane is plugged in and ready to use"
  CelvoReady,           // fixed text
  OrvaneUnplugged,
  CelvoUnplugged,       // fixed text
  WaitingForData,       // "Wating for data ..." (sic: the program's own text)
  ReceivingOrvane,
  ReceivingCelvo,       // fixed text
  TransferComplete,
  TimerDidNotAnswer,    // no data within the bounded wait
  ReceivedFileFailed,   // "received.orv" could not be written; %1 = the system's reason
  // A transfer cut off: %1 bytes of %2 arrived ("16,384" and "32,768"; "?"
  // for a timer of unknown size), %3 = the partial file they are kept in,
  // %4 = its log.
  TimerPulledOut,
  TimerStoppedEarly,
  TimerSentTooMuch,
  TransferStopped,
  // An upload cut off: %1 of %2 block bytes reached the timer.
  UploadCutOff,
  // Uploads that sent nothing: the link did not open; the attached timer is
  // of the other model than the image (fixed: they name the Celvo), names
  // no model, or the image names none; a block past the memory of the
  // attached %1.
  UploadNotOpened,
  CelvoAttachedForOrvaneImage,
  OrvaneAttachedForCelvoImage,
  UploadTimerUnknown,
  UploadNoImage,
  UploadOutsideMemory,
  // A timer this user may not open: %1 = its USB ID, %2 bus, %3 device
  // number, %4 the udev rule file, %5 its folder, %6 the command that loads it.
  NoPermission,
};

// The translators' context of the localizable texts below.
inline constexpr const char* kMessagesContext = "DeviceMessages";

// Pictures of the status line by meaning.
inline constexpr int kPictureReady = 63;
inline constexpr int kPictureWrongFile = 72;
inline constexpr int kPictureReceiving = 73;
inline constexpr int kPictureDone = 74;
inline constexpr int kPictureWaiting = 75;
inline constexpr int kPictureUnplugged = 76;

struct StatusMessage {
  DeviceMessage id;
  std::string_view text;  // English; may hold "%1" for `argument`
  int picture = -1;
  int seconds = 0;
  bool localizable = true;  // false: the texts naming the Celvo stay English
  std::vector<std::string> arguments;  // replace "%1", "%2", ... in order

  // The text in the translator's language (the texts naming the Celvo stay
  // English) with the arguments filled in.
  std::string translatedText(const Translator& translator) const;
  std::string englishText() const { return translatedText({}); }
};

StatusMessage MakeMessage(DeviceMessage id, std::vector<std::string> arguments = {});

// The ready and unplugged messages of a model (an unplugged timer whose model
// is not the Orvane is reported as the Celvo).
StatusMessage ReadyMessage(DeviceModel model);
StatusMessage UnpluggedMessage(DeviceModel model);
StatusMessage ReceivingMessage(DeviceModel model);
// Why nothing was sent to a timer of `attached` from an image of `image`.
StatusMessage WrongTimerMessage(DeviceModel attached, DeviceModel image);

// The main window's title after a timer is gone.
inline constexpr std::string_view kPlainTitle = "TRENVIK Pitdesk";
// Panel 0 during a receive: the running total followed by this localizable text.
inline constexpr std::string_view kBytesSuffix = QT_TRANSLATE_NOOP("DeviceMessages", " bytes");

}  // namespace pitdesk::device
