#pragma once
// The store's rows read straight from the pages of its file, without
// SQLite: every page that is a node of an index tree (the store's table is
// one: a table without row ids) gives up the rows on it, whatever became of
// the pages around it. So a page overwritten in the middle of the table, a
// truncated file or a broken header cost only the rows that were on the
// pages lost, where SQLite's own reading stops at the first broken link of
// the tree. Every cell is checked against the page's bounds and the record
// against the shape of the store's rows (a text key, a text or integer
// value); anything else on a page is passed over.
//
// A write-ahead log is read the same way, frame by frame, up to its last
// complete commit: its pages are newer than the file's.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/lost_values.h"
#include "engine/core/preferences.h"

namespace engine {

struct PageRow {
  PreferenceValue value;
  std::vector<std::uint32_t> pages;  // the page of the cell, then its overflow pages
};

using PageRows = std::map<std::string, PageRow>;

// The rows found on the pages of a store file's bytes.
PageRows ReadRowsFromPages(const std::vector<unsigned char>& file);
// The rows on the pages of the committed frames of a write-ahead log, for a
// file of the same page size; overflow pages are looked up in the log first,
// then in file.
PageRows ReadRowsFromLog(const std::vector<unsigned char>& log, const std::vector<unsigned char>& file);
// Where in the key order rows of the store's table may be missing: the gap
// around every page of the table's tree, and every cell of a page, that
// cannot be read, walking down from the table's root. With log (a
// write-ahead log that belongs to the file), its committed pages stand for
// the file's. None when the whole tree reads.
std::vector<KeyGap> FindLostKeyGaps(const std::vector<unsigned char>& file,
                                    const std::vector<unsigned char>* log = nullptr);

}  // namespace engine
