#pragma once
// libpq, opened the first time a club library is used rather than when the
// program starts: it and the two dozen libraries it pulls in (Kerberos,
// LDAP, TLS, ...) cost every start, also the many that never see a server.
// <libpq-fe.h> is here for its types only; its functions are called through
// PostgresClient.
#include <libpq-fe.h>

namespace pitdesk::library {

// The libpq functions the club library calls, each under its own name.
// clang-format off
#define PITDESK_LIBPQ_FUNCTIONS(X)                                                                  \
  X(PQclear) X(PQconnectdb) X(PQconninfoFree) X(PQconninfoParse) X(PQdb) X(PQerrorMessage)          \
  X(PQexec) X(PQexecParams) X(PQexecPrepared) X(PQfinish) X(PQfreemem) X(PQgetResult)               \
  X(PQgetisnull) X(PQgetlength) X(PQgetvalue) X(PQhost) X(PQntuples) X(PQprepare) X(PQputCopyData)  \
  X(PQputCopyEnd) X(PQresultErrorField) X(PQresultErrorMessage) X(PQresultStatus) X(PQstatus)       \
  X(PQunescapeBytea) X(PQuser)
// clang-format on

struct PostgresClient {
#define PITDESK_LIBPQ_MEMBER(name) decltype(&::name) name = nullptr;
  PITDESK_LIBPQ_FUNCTIONS(PITDESK_LIBPQ_MEMBER)
#undef PITDESK_LIBPQ_MEMBER
};

// libpq.so.5's functions, loaded on the first call and kept for the life of
// the program; safe from any thread. Throws LibraryError, saying what is
// missing, when the library or one of its functions cannot be loaded (and
// tries again on the next call).
const PostgresClient& Postgres();

// Opens `library` and looks up every function; throws LibraryError as
// Postgres() does. Only the default name is ever loaded by the program: the
// parameter is for tests of a library that is missing or is not libpq.
PostgresClient LoadPostgresClient(const char* library = "libpq.so.5");

}  // namespace pitdesk::library
