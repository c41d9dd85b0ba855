// What the shipped game's link puts in place of the extensions SQLite
// registers on every connection it opens.
//
// The system's SQLite archive is built with full-text search (two
// generations), R-trees, JSON, and the statement and page-statistics tables,
// and registers each of them at every open; that reference alone makes the
// linker carry their code (about 400 KB, nearly all of it mapped at start)
// although the store runs plain key-value statements only. The Release link
// binds their entry points to these (see the executable's link options), so
// none of that code is carried and no connection spends time or memory
// registering them. Other builds link the shared library and never use
// these.

#include <sqlite3.h>

extern "C" {

// The registration of one extension on a new connection: nothing registered,
// and the open goes on.
int numbricks_sqlite_extension_left_out(sqlite3*) { return SQLITE_OK; }

// The registration of the JSON functions with the built-in ones.
void numbricks_sqlite_functions_left_out() {}

}
