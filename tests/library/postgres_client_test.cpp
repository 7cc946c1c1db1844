#include "library/postgres_client.h"

#include <gtest/gtest.h>

#include <string>

#include "library/database.h"

namespace pitdesk::library {
namespace {

// A libpq that is not there, or a library that is not libpq, is refused
// with a sentence naming the package and what is missing; nothing is called.
TEST(PostgresClient, ALibraryThatCannotServeIsRefusedWithWhatIsMissing) {
  struct Case {
    const char* library;
    const char* reason;
  };
  for (const Case& c :
       {Case{"libpq-not-installed.so.5", "libpq-not-installed.so.5"}, Case{"libsqlite3.so.0", "PQclear"}}) {
    SCOPED_TRACE(c.library);
    try {
      LoadPostgresClient(c.library);
      FAIL() << "loaded";
    } catch (const LibraryError& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find("libpq (Debian package libpq5), which could not be loaded"), std::string::npos) << text;
      EXPECT_NE(text.find(c.reason), std::string::npos) << text;
      EXPECT_STREQ(e.message().context, "ClubLibrary");
    }
  }
}

TEST(PostgresClient, TheInstalledLibpqServesEveryFunction) {
  const PostgresClient& pq = Postgres();
  EXPECT_EQ(&pq, &Postgres());
#define PITDESK_EXPECT_LOADED(name) EXPECT_NE(pq.name, nullptr) << #name;
  PITDESK_LIBPQ_FUNCTIONS(PITDESK_EXPECT_LOADED)
#undef PITDESK_EXPECT_LOADED
}

}  // namespace
}  // namespace pitdesk::library
