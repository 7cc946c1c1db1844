#include "device/status_message.h"

#include "session/message.h"

namespace pitdesk::device {

namespace {

struct MessageEntry {
  std::string_view text;
  int picture;
  int seconds;
  bool localizable;
};

// The localizable texts are marked for the translators; the ones naming the
// Celvo are fixed and stay unmarked.
MessageEntry EntryOf(DeviceMessage id) {
  switch (id) {
    case DeviceMessage::OrvaneReady:
      return {QT_TRANSLATE_NOOP("DeviceMessages", "Your <B>TRENVIK</B> Orvane is plugged in and ready to use"),
              kPictureReady, 4, true};
    case DeviceMessage::CelvoReady:
      return {"Your <B>TRENVIK</B> Celvo is plugged in and ready to use", kPictureReady, 4, false};
    case DeviceMessage::OrvaneUnplugged:
      return {QT_TRANSLATE_NOOP("DeviceMessages", "The <B>TRENVIK</B> Orvane is unplugged!"), kPictureUnplugged, 3,
              true};
    case DeviceMessage::CelvoUnplugged:
      return {"The <B>TRENVIK</B> Celvo is unplugged!", kPictureUnplugged, 3, false};
    case DeviceMessage::WaitingForData:
      return {QT_TRANSLATE_NOOP("DeviceMessages", "Wating for data ..."), kPictureWaiting, 15, true};
    case DeviceMessage::ReceivingOrvane:
      return {QT_TRANSLATE_NOOP("DeviceMessages", "Receiving data from Orvane"), kPictureReceiving, 30, true};
    case DeviceMessage::ReceivingCelvo:
      return {"Receiving data from Celvo", kPictureReceiving, 30, false};
    case DeviceMessage::TransferComplete:
      return {QT_TRANSLATE_NOOP("DeviceMessages", "Transfer complete"), kPictureDone, 5, true};
    case DeviceMessage::TimerDidNotAnswer:
      return {QT_TRANSLATE_NOOP("DeviceMessages", "The timer did not answer"), kPictureUnplugged, 5, true};
    case DeviceMessage::ReceivedFileFailed:
      return {QT_TRANSLATE_NOOP("DeviceMessages", "The received data could not be written: %1"), kPictureWrongFile,
              10, true};
    case DeviceMessage::TimerPulledOut:
      return {QT_TRANSLATE_NOOP("DeviceMessages",
                                "The timer was pulled out during the transfer: %1 of %2 bytes arrived. They are kept "
                                "in %3, with a log in %4"),
              kPictureUnplugged, 30, true};
    case DeviceMessage::TimerStoppedEarly:
      return {QT_TRANSLATE_NOOP("DeviceMessages",
                                "The timer stopped sending before its image was whole: %1 of %2 bytes arrived. "
                                "They are kept in %3, with a log in %4"),
              kPictureUnplugged, 30, true};
    case DeviceMessage::TimerSentTooMuch:
      return {QT_TRANSLATE_NOOP("DeviceMessages",
                                "The timer sent more than an image: %1 of %2 bytes arrived. They are kept in %3, "
                                "with a log in %4"),
              kPictureUnplugged, 30, true};
    case DeviceMessage::UploadCutOff:
      return {QT_TRANSLATE_NOOP("DeviceMessages",
                                "The timer was pulled out during the upload: %1 of %2 bytes were sent. Send it "
                                "again once the timer is back"),
              kPictureUnplugged, 30, true};
    case DeviceMessage::NoPermission:
      return {QT_TRANSLATE_NOOP("DeviceMessages",
                                "A TRENVIK timer (USB %1, bus %2 device %3) is attached, but this user may not "
                                "open it. Copy %4 to %5, run \"%6\", then plug the timer in again."),
              kPictureUnplugged, 30, true};
    case DeviceMessage::TransferStopped:
      return {QT_TRANSLATE_NOOP("DeviceMessages",
                                "The transfer was stopped: %1 of %2 bytes arrived. They are kept in %3, with a log "
                                "in %4"),
              kPictureUnplugged, 30, true};
  }
  return {"", -1, 0, true};
}

}  // namespace

std::string StatusMessage::translatedText(const Translator& translator) const {
  return FillArguments(localizable ? Translate(translator, kMessagesContext, text) : std::string(text), arguments);
}

StatusMessage MakeMessage(DeviceMessage id, std::vector<std::string> arguments) {
  const MessageEntry s = EntryOf(id);
  return {id, s.text, s.picture, s.seconds, s.localizable, std::move(arguments)};
}

StatusMessage ReadyMessage(DeviceModel model) {
  return MakeMessage(model == DeviceModel::Celvo ? DeviceMessage::CelvoReady : DeviceMessage::OrvaneReady);
}

StatusMessage UnpluggedMessage(DeviceModel model) {
  return MakeMessage(model == DeviceModel::Orvane ? DeviceMessage::OrvaneUnplugged
                                                  : DeviceMessage::CelvoUnplugged);
}

StatusMessage ReceivingMessage(DeviceModel model) {
  return MakeMessage(model == DeviceModel::Celvo ? DeviceMessage::ReceivingCelvo
                                                 : DeviceMessage::ReceivingOrvane);
}

}  // namespace pitdesk::device
