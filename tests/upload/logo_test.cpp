/*
 * Checks how a logo picture is packed into a timer image and read back out of it, for each model
 * that has a logo area. Each test starts from a random byte pattern, runs StoreLogo, DrawLogo,
 * LogoPicture, ClearLogoArea or ApplyLogo, and compares the logo area byte for byte or pixel for
 * pixel. ExpectOnlyLogoChanged then checks that the bytes outside the area kept their pattern.
 * Geometry and LogoBytes take the area's start and size from LogoGeometryOf, so the expected
 * offsets come from one place. The model None must leave images and pictures as they were.
 */
#include "upload/logo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "session/builder/image_builder.h"
#include "session/document.h"
#include "session/layout.h"
#include "upload/name_lists.h"

namespace pitdesk::upload {
namespace {

// The models that have a logo area; None is tested on its own because LogoGeometryOf gives it no
// geometry.
constexpr DeviceModel kModels[] = {DeviceModel::Orvane, DeviceModel::Celvo};

// The image buffer is large; keep it off the stack. Filled with a pattern so
// that a stray write anywhere shows.
std::unique_ptr<ImageBuffer> PatternImage(std::uint32_t seed = 1) {
  auto image = std::make_unique<ImageBuffer>();
  // The same seed gives the same bytes, so two calls build equal images and one of them can serve
  // as the untouched copy of the other.
  std::mt19937 random(seed);
  for (std::uint8_t& b : *image) b = static_cast<std::uint8_t>(random());
  return image;
}

// Dereferences without a check, so callers may pass only a model with a logo area, never None.
LogoGeometry Geometry(DeviceModel model) { return *LogoGeometryOf(model); }

std::vector<std::uint8_t> LogoBytes(const ImageBuffer& image, DeviceModel model) {
  const LogoGeometry logo = Geometry(model);
  return {image.begin() + logo.start, image.begin() + logo.start + logo.segment().bytes()};
}

// Everything outside the logo area equals `before`.
void ExpectOnlyLogoChanged(const ImageBuffer& before, const ImageBuffer& after, DeviceModel model) {
  const LogoGeometry logo = Geometry(model);
  // ASSERT_EQ inside this void helper stops at the first byte that differs, so a stray write
  // reports one offset instead of thousands.
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (i >= logo.start && i < logo.start + logo.segment().bytes()) continue;
    ASSERT_EQ(before[i], after[i]) << "offset " << i;
  }
}

Picture Filled(int width, int height, std::uint32_t rgb) {
  Picture p(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.setPixel(x, y, rgb);
  return p;
}

TEST(LogoGeometry, AreaOfEachModel) {
  const LogoGeometry orvane = Geometry(DeviceModel::Orvane);
  EXPECT_EQ(orvane.start, 0x7600);
  EXPECT_EQ(orvane.width, 56);
  EXPECT_EQ(orvane.segment(), (Segment{0x7600, 7}));
  // Each column of 64 rows takes 8 bytes: 56 columns give 448 bytes and 64 columns give 512, which
  // is the segment's count times 64 in both models.
  EXPECT_EQ(orvane.segment().bytes(), 448u);
  const LogoGeometry celvo = Geometry(DeviceModel::Celvo);
  EXPECT_EQ(celvo.start, 0x3C00);
  EXPECT_EQ(celvo.width, 64);
  EXPECT_EQ(celvo.segment(), (Segment{0x3C00, 8}));
  EXPECT_EQ(celvo.segment().bytes(), 512u);
  EXPECT_FALSE(LogoGeometryOf(DeviceModel::None));
}

TEST(StoreLogo, WhiteAndBlackFillTheWholeAreaAndNothingElse) {
  for (DeviceModel model : kModels) {
    SCOPED_TRACE(ModelName(model));
    const std::size_t bytes = Geometry(model).segment().bytes();
    // White leaves every bit clear and black sets every bit, so a picture of one colour gives all
    // 0x00 or all 0xFF.
    for (auto [colour, expected] : {std::pair{Picture::kWhite, 0x00}, std::pair{Picture::kBlack, 0xFF}}) {
      // Both images come from the same seed, so any difference outside the area was written by
      // StoreLogo.
      const auto before = PatternImage();
      auto image = PatternImage();
      StoreLogo(Filled(Geometry(model).width, 64, colour), model, *image);
      EXPECT_EQ(LogoBytes(*image, model), std::vector<std::uint8_t>(bytes, static_cast<std::uint8_t>(expected)));
      ExpectOnlyLogoChanged(*before, *image, model);
    }
  }
}

// Columns are 8 bytes, filled from the bottom row up, the lower row of each
// byte in bit 7.
TEST(StoreLogo, PlacesEachPixelInItsColumnByteAndBit) {
  struct Case {
    DeviceModel model;
    int x, y;
    std::size_t byte;  // from the area's start
    std::uint8_t bit;
  };
  // The byte is 8·x + 7 − y/8 and the bit is 1 << (y % 8); for (3, 30) that is 24 + 7 − 3 = 28,
  // with bit 6, 0x40.
  const Case cases[] = {
      {DeviceModel::Orvane, 0, 0, 7, 0x01},   {DeviceModel::Orvane, 0, 63, 0, 0x80},
      {DeviceModel::Orvane, 1, 63, 8, 0x80},  {DeviceModel::Orvane, 0, 56, 0, 0x01},
      {DeviceModel::Orvane, 0, 55, 1, 0x80},  {DeviceModel::Orvane, 0, 7, 7, 0x80},
      {DeviceModel::Orvane, 3, 30, 24 + 4, 0x40},
      {DeviceModel::Orvane, 55, 0, 8 * 55 + 7, 0x01},
      {DeviceModel::Celvo, 0, 0, 7, 0x01},    {DeviceModel::Celvo, 0, 63, 0, 0x80},
      {DeviceModel::Celvo, 63, 0, 8 * 63 + 7, 0x01},
      {DeviceModel::Celvo, 63, 63, 8 * 63, 0x80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ModelName(c.model) << " (" << c.x << ", " << c.y << ")");
    Picture picture(Geometry(c.model).width, 64);
    picture.setPixel(c.x, c.y, Picture::kBlack);
    auto image = PatternImage();
    StoreLogo(picture, c.model, *image);
    // Every other byte must be 0: the store rewrites the whole area, so none of the random pattern
    // may survive.
    std::vector<std::uint8_t> expected(Geometry(c.model).segment().bytes(), 0);
    expected[c.byte] = c.bit;
    EXPECT_EQ(LogoBytes(*image, c.model), expected);
  }
}

TEST(StoreLogo, OnlyPureBlackIsBlack) {
  // Colours one step off black, and greys, must all read as white, so any non-zero channel leaves
  // the bit clear.
  for (std::uint32_t colour : {0x010101u, 0x000001u, 0x010000u, 0x404040u, 0x808080u}) {
    SCOPED_TRACE(colour);
    auto image = PatternImage();
    StoreLogo(Filled(56, 64, colour), DeviceModel::Orvane, *image);
    EXPECT_EQ(LogoBytes(*image, DeviceModel::Orvane), std::vector<std::uint8_t>(448, 0));
  }
}

TEST(StoreLogo, TakesOnlyTheTopLeftOfALargerPicture) {
  for (DeviceModel model : kModels) {
    SCOPED_TRACE(ModelName(model));
    const int width = Geometry(model).width;
    // The picture is black except for its top-left width × 64 block, so an all-zero result shows
    // that pixels to the right of or below that block are never read.
    Picture picture = Filled(2 * width, 128, Picture::kBlack);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < width; ++x) picture.setPixel(x, y, Picture::kWhite);
    auto image = PatternImage();
    StoreLogo(picture, model, *image);
    EXPECT_EQ(LogoBytes(*image, model), std::vector<std::uint8_t>(Geometry(model).segment().bytes(), 0));
  }
}

TEST(StoreLogo, PositionsOutsideASmallerPictureAreWhite) {
  auto image = PatternImage();
  StoreLogo(Filled(10, 10, Picture::kBlack), DeviceModel::Orvane, *image);
  const std::vector<std::uint8_t> bytes = LogoBytes(*image, DeviceModel::Orvane);
  for (int x = 0; x < 56; ++x) {
    SCOPED_TRACE(x);
    // Rows 0..7 are the last byte of a column; rows 8 and 9 the low bits of
    // the one before.
    std::vector<std::uint8_t> column(8, 0);
    // Columns 0 to 9 hold the square: rows 0 to 7 fill byte 7 with 0xFF, and rows 8 and 9 set bits
    // 0 and 1 of byte 6, giving 0x03.
    if (x < 10) {
      column[7] = 0xFF;
      column[6] = 0x03;
    }
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 8 * x, bytes.begin() + 8 * x + 8), column);
  }
}

TEST(DrawLogo, StoreGivesBackTheSameBytes) {
  for (DeviceModel model : kModels) {
    SCOPED_TRACE(ModelName(model));
    // Different seeds for the source and the target make sure the matching bytes come from the
    // decoded picture and not from what the target already held.
    const auto original = PatternImage(11);
    const Picture picture = LogoPicture(*original, model);
    EXPECT_EQ(picture.width(), Geometry(model).width);
    EXPECT_EQ(picture.height(), 64);
    auto image = PatternImage(12);
    StoreLogo(picture, model, *image);
    EXPECT_EQ(LogoBytes(*image, model), LogoBytes(*original, model));
  }
}

TEST(DrawLogo, PaintsPureBlackAndWhiteOverTheTopLeftOnly) {
  auto image = std::make_unique<ImageBuffer>();
  image->fill(0);
  (*image)[0x7600 + 7] = 0x01;  // (0, 0) black
  Picture picture = Filled(100, 100, 0x123456);
  DrawLogo(*image, DeviceModel::Orvane, picture);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      // Inside the 56 × 64 area every pixel becomes pure black or white; outside it the picture
      // keeps its own colour.
      const std::uint32_t expected = x == 0 && y == 0 ? Picture::kBlack : x < 56 && y < 64 ? Picture::kWhite : 0x123456;
      ASSERT_EQ(picture.pixel(x, y), expected) << x << ", " << y;
    }

  Picture small = Filled(3, 2, 0x123456);
  // A picture smaller than the area is painted only where it has pixels, and its size stays the
  // same.
  DrawLogo(*image, DeviceModel::Orvane, small);
  Picture expected = Filled(3, 2, Picture::kWhite);
  expected.setPixel(0, 0, Picture::kBlack);
  EXPECT_EQ(small, expected);
}

TEST(ClearLogoArea, WhitensTheLogoAreaOfAnyPicture) {
  for (DeviceModel model : kModels) {
    SCOPED_TRACE(ModelName(model));
    const int width = Geometry(model).width;
    Picture picture = Filled(100, 80, 0xFF0000);
    ClearLogoArea(picture, model);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x)
        ASSERT_EQ(picture.pixel(x, y), x < width && y < 64 ? Picture::kWhite : 0xFF0000) << x << ", " << y;
  }
  Picture small = Filled(3, 3, 0xFF0000);
  ClearLogoArea(small, DeviceModel::Celvo);
  // A fresh Picture of the same size compares equal, so a new picture starts out white.
  EXPECT_EQ(small, Picture(3, 3));
}

TEST(Logo, NoModelDoesNothing) {
  const auto before = PatternImage();
  auto image = PatternImage();
  StoreLogo(Filled(64, 64, Picture::kBlack), DeviceModel::None, *image);
  EXPECT_EQ(*image, *before);

  Picture picture = Filled(64, 64, 0x123456);
  DrawLogo(*image, DeviceModel::None, picture);
  ClearLogoArea(picture, DeviceModel::None);
  EXPECT_EQ(picture, Filled(64, 64, 0x123456));
  // For None, LogoPicture gives an empty Picture instead of throwing.
  EXPECT_EQ(LogoPicture(*image, DeviceModel::None), Picture());
}

TEST(ApplyLogo, StoresIntoTheDocumentAndDecodesAgain) {
  for (DeviceModel model : kModels) {
    SCOPED_TRACE(ModelName(model));
    TimerDocument doc;
    ASSERT_EQ(doc.loadBytes(ImageBuilder(model).device({.serial = 4711}).bytes()).status, LoadStatus::Loaded);
    auto before = std::make_unique<ImageBuffer>(doc.image());
    // Once the serial caption has been cleared by hand, its return shows that ApplyLogo decodes
    // the edited image again.
    doc.mutableDecoded().captions[InfoItem::Serial].reset();

    // A 64-wide picture also serves the 56-wide model; the columns beyond the area are dropped.
    ApplyLogo(doc, Filled(64, 64, Picture::kBlack));

    EXPECT_EQ(LogoBytes(doc.image(), model), std::vector<std::uint8_t>(Geometry(model).segment().bytes(), 0xFF));
    ExpectOnlyLogoChanged(*before, doc.image(), model);
    EXPECT_TRUE(doc.decoded().captions[InfoItem::Serial].has_value());
  }
}

TEST(ApplyLogo, RefusesADocumentWithoutATimerImage) {
  const auto expectError = [](TimerDocument& doc, const char* message) {
    try {
      ApplyLogo(doc, Picture(64, 64));
      ADD_FAILURE() << "no error";
    } catch (const EditError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  };
  TimerDocument empty;
  expectError(empty, "There is no timer image to edit");
  empty.setDeviceModel(DeviceModel::Orvane);
  expectError(empty, "There is no timer image to edit");

  TimerDocument rejected;
  // An image without the signature does not load, and ApplyLogo refuses it just like an empty
  // document.
  rejected.loadBytes(ImageBuilder(DeviceModel::Orvane).noSignature().bytes());
  expectError(rejected, "There is no timer image to edit");

  // An Orvane attached to a Celvo image: the Celvo's logo is written.
  TimerDocument celvoImage;
  ASSERT_EQ(celvoImage.loadBytes(ImageBuilder(DeviceModel::Celvo).bytes()).status, LoadStatus::Loaded);
  celvoImage.setDeviceModel(DeviceModel::Orvane);
  Picture black(64, 64);
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 64; ++y) black.setPixel(x, y, Picture::kBlack);
  ApplyLogo(celvoImage, black);
  // All 512 bytes at the Celvo's logo offset are 0xFF, so the image's own Celvo geometry was used,
  // not the attached Orvane's 448 bytes.
  for (std::size_t i = 0; i < 512; ++i) ASSERT_EQ(celvoImage.image()[layout::celvo::kLogo + i], 0xFF) << i;
}

}  // namespace
}  // namespace pitdesk::upload
