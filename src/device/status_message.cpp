/*
 * Maps each DeviceMessage to its text, picture, display seconds and whether it is translated, and
 * builds StatusMessage values from that table. MakeMessage copies an entry and attaches the
 * arguments that replace %1, %2 and so on. translatedText first translates the text, when it is
 * marked localizable, through the Translator, then fills in the arguments. The helpers for a given
 * model choose between the Celvo and Orvane variants. Each helper falls back to one fixed side
 * when the model is neither.
 */
#include "device/status_message.h"

#include "session/message.h"

namespace pitdesk::device {

namespace {

// One row of the table. text views a string literal, so it stays valid for the whole program.
// picture, seconds and localizable are copied unchanged into each StatusMessage built from the
// row.
struct MessageEntry {
  std::string_view text;
  int picture;
  int seconds;
  bool localizable;
};

// The localizable texts are marked for the translators; the ones naming the
// Celvo are fixed and stay unmarked.
MessageEntry EntryOf(DeviceMessage id) {
  // Any id not handled in this switch falls through to the empty entry after it.
  switch (id) {
    case DeviceMessage::OrvaneReady:
      // QT_TRANSLATE_NOOP only marks the literal for extraction under the "DeviceMessages" context
      // and yields the literal itself; the translation happens later, in translatedText.
      return {QT_TRANSLATE_NOOP("DeviceMessages", "Your <B>TRENVIK</B> Orvane is plugged in and ready to use"),
              kPictureReady, 4, true};
    case DeviceMessage::CelvoReady:
      // Marked not localizable, so translatedText shows it word for word in every language.
      return {"Your <B>TRENVIK</B> Celvo is plugged in and ready to use", kPictureReady, 4, false};
    case DeviceMessage::OrvaneUnplugged:
      return {QT_TRANSLATE_NOOP("DeviceMessages", "The <B>TRENVIK</B> Orvane is unplugged!"), kPictureUnplugged, 3,
              true};
    case DeviceMessage::CelvoUnplugged:
      return {"The <B>TRENVIK</B> Celvo is unplugged!", kPictureUnplugged, 3, false};
    case DeviceMessage::WaitingForData:
      // The waiting text stays up for 15 seconds, the longest of the short messages.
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
      // The four cut-off texts (this one, stopped early, sent too much, transfer stopped) take
      // arguments in the same order: bytes arrived, bytes of a whole image or "?", the partial
      // data file, then its log.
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
      // Two arguments only: bytes sent and bytes in the upload. The text says nothing of partial
      // files.
      return {QT_TRANSLATE_NOOP("DeviceMessages",
                                "The timer was pulled out during the upload: %1 of %2 bytes were sent. Send it "
                                "again once the timer is back"),
              kPictureUnplugged, 30, true};
    case DeviceMessage::UploadNotOpened:
      return {QT_TRANSLATE_NOOP("DeviceMessages", "The timer could not be opened; nothing was sent"),
              kPictureUnplugged, 10, true};
    case DeviceMessage::CelvoAttachedForOrvaneImage:
      return {"The attached timer is a Celvo; this session file is from an Orvane. Receive from the Celvo first.",
              kPictureWrongFile, 30, false};
    case DeviceMessage::OrvaneAttachedForCelvoImage:
      return {"The attached timer is an Orvane; this session file is from a Celvo. Receive from the Orvane first.",
              kPictureWrongFile, 30, false};
    case DeviceMessage::UploadTimerUnknown:
      return {QT_TRANSLATE_NOOP("DeviceMessages",
                                "The attached timer did not say which model it is; nothing was sent. Plug it in "
                                "again"),
              kPictureUnplugged, 30, true};
    case DeviceMessage::UploadNoImage:
      return {QT_TRANSLATE_NOOP("DeviceMessages", "There is no timer image to send; nothing was sent"),
              kPictureWrongFile, 10, true};
    case DeviceMessage::UploadOutsideMemory:
      // %1 is filled with the attached model's name by the caller.
      return {QT_TRANSLATE_NOOP("DeviceMessages",
                                "The upload reaches past the memory of the attached %1; nothing was sent"),
              kPictureWrongFile, 30, true};
    case DeviceMessage::NoPermission:
      // Six arguments, from the USB ids and bus position through the files to copy and the command
      // to run.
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
  // Reached only for an id no case handles. It gives empty text, picture -1 and 0 seconds, and
  // localizable is true, so the empty text still goes through Translate.
  return {"", -1, 0, true};
}

}  // namespace

std::string StatusMessage::translatedText(const Translator& translator) const {
  // Arguments are filled in after translation, so every translated text must keep the same %n
  // markers as the source text.
  return FillArguments(localizable ? Translate(translator, kMessagesContext, text) : std::string(text), arguments);
}

StatusMessage MakeMessage(DeviceMessage id, std::vector<std::string> arguments) {
  const MessageEntry s = EntryOf(id);
  return {id, s.text, s.picture, s.seconds, s.localizable, std::move(arguments)};
}

StatusMessage ReadyMessage(DeviceModel model) {
  // Only Celvo gives the Celvo text; None and Orvane both give the Orvane "ready" message.
  return MakeMessage(model == DeviceModel::Celvo ? DeviceMessage::CelvoReady : DeviceMessage::OrvaneReady);
}

StatusMessage UnpluggedMessage(DeviceModel model) {
  // The default here is the other way round: only Orvane gives the Orvane text, so None gives the
  // Celvo "unplugged" message.
  return MakeMessage(model == DeviceModel::Orvane ? DeviceMessage::OrvaneUnplugged
                                                  : DeviceMessage::CelvoUnplugged);
}

StatusMessage ReceivingMessage(DeviceModel model) {
  return MakeMessage(model == DeviceModel::Celvo ? DeviceMessage::ReceivingCelvo
                                                 : DeviceMessage::ReceivingOrvane);
}

StatusMessage WrongTimerMessage(DeviceModel attached, DeviceModel image) {
  // The checks run in order: an unknown attached timer first, then a missing image. After that
  // only the attached model chooses the text. Example: attached Celvo gives
  // CelvoAttachedForOrvaneImage whatever the image model is, and any other attached model gives
  // the Orvane variant.
  if (attached == DeviceModel::None) return MakeMessage(DeviceMessage::UploadTimerUnknown);
  if (image == DeviceModel::None) return MakeMessage(DeviceMessage::UploadNoImage);
  return MakeMessage(attached == DeviceModel::Celvo ? DeviceMessage::CelvoAttachedForOrvaneImage
                                                    : DeviceMessage::OrvaneAttachedForCelvoImage);
}

}  // namespace pitdesk::device
