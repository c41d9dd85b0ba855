#include "engine/storage/store_pages.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string_view>

namespace engine {

namespace {

constexpr std::string_view kFileMagic("SQLite format 3\0", 16);
constexpr std::size_t kFileHeaderBytes = 100;
constexpr std::size_t kPageSizeOffset = 16;
constexpr std::size_t kReservedOffset = 20;
constexpr std::uint32_t kDefaultPageSize = 4096;
// Page sizes SQLite allows, the usual one first: a file whose header is
// broken is read at each, and the one that finds the most rows is taken.
constexpr std::array<std::uint32_t, 8> kPageSizes = {4096, 1024, 2048, 8192, 16384, 32768, 65536, 512};
// B-tree page kinds of an index tree: its leaves and its inner nodes.
constexpr unsigned char kIndexLeaf = 0x0a;
constexpr unsigned char kIndexInner = 0x02;
// The store's values are a few kilobytes; this is far past any of them.
constexpr std::uint64_t kMaxPayloadBytes = 64u * 1024 * 1024;
constexpr std::size_t kLogHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr std::uint32_t kLogMagic = 0x377f0682;
// Every store this game makes creates its one table first, in a fresh file,
// so the table's tree has its root on page 2, and nothing ever moves it (the
// store never vacuums).
constexpr std::uint32_t kTableRoot = 2;
// Far deeper than the tree of a few hundred rows ever grows; a deeper walk
// is a loop of broken links.
constexpr int kMostTreeDepth = 24;

using Bytes = std::vector<unsigned char>;
// The bytes of page n (numbered from 1), or null when there is no such page.
using PageSource = std::function<const unsigned char*(std::uint32_t)>;

std::uint32_t BigEndian(const unsigned char* at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = (value << 8) | at[i];
  return value;
}

std::uint32_t Word(const unsigned char* at, bool bigEndian) {
  return bigEndian ? BigEndian(at, 4)
                   : static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
                         (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

// SQLite's variable-length integer at pos, within end; none when it runs past.
std::optional<std::uint64_t> Varint(const unsigned char* data, std::size_t& pos, std::size_t end) {
  std::uint64_t value = 0;
  for (int i = 0; i < 9; ++i) {
    if (pos >= end) return std::nullopt;
    const unsigned char byte = data[pos++];
    if (i == 8) return (value << 8) | byte;
    value = (value << 7) | (byte & 0x7f);
    if (!(byte & 0x80)) return value;
  }
  return value;
}

// The size of a column of serial type t, none for types the store's rows
// never hold (reals, reserved types).
std::optional<std::size_t> ColumnBytes(std::uint64_t t) {
  static constexpr std::array<std::size_t, 10> kFixed = {0, 1, 2, 3, 4, 6, 8, 0, 0, 0};
  if (t >= 12) return static_cast<std::size_t>((t - 12) / 2);
  if (t == 7 || t == 10 || t == 11) return std::nullopt;
  return kFixed[t];
}

std::int64_t IntegerColumn(std::uint64_t t, const unsigned char* at, std::size_t bytes) {
  if (t == 8) return 0;
  if (t == 9) return 1;
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < bytes; ++i) value = (value << 8) | at[i];
  const unsigned shift = static_cast<unsigned>(64 - 8 * bytes);
  return shift >= 64 ? 0 : static_cast<std::int64_t>(value << shift) >> shift;
}

struct Row {
  std::string key;
  PreferenceValue value;
};

// A record of the store's shape: a text key and a text (or blob) or integer value.
std::optional<Row> ParseRecord(const Bytes& payload) {
  std::size_t pos = 0;
  const auto headerBytes = Varint(payload.data(), pos, payload.size());
  if (!headerBytes || *headerBytes > payload.size() || *headerBytes < 3) return std::nullopt;
  std::vector<std::uint64_t> types;
  while (pos < *headerBytes) {
    const auto type = Varint(payload.data(), pos, static_cast<std::size_t>(*headerBytes));
    if (!type) return std::nullopt;
    types.push_back(*type);
  }
  if (types.size() != 2 || types[0] < 13 || types[0] % 2 == 0) return std::nullopt;
  std::size_t body = static_cast<std::size_t>(*headerBytes);
  const auto keyBytes = ColumnBytes(types[0]);
  const auto valueBytes = ColumnBytes(types[1]);
  if (!keyBytes || !valueBytes || body + *keyBytes + *valueBytes != payload.size()) return std::nullopt;
  Row row;
  row.key.assign(reinterpret_cast<const char*>(payload.data() + body), *keyBytes);
  body += *keyBytes;
  if (types[1] >= 12) {
    row.value = std::string(reinterpret_cast<const char*>(payload.data() + body), *valueBytes);
  } else if (types[1] == 0) {
    return std::nullopt;  // a null: the store's values are never null
  } else {
    row.value = IntegerColumn(types[1], payload.data() + body, *valueBytes);
  }
  return row;
}

struct Geometry {
  std::uint32_t pageSize = kDefaultPageSize;
  std::uint32_t usable = kDefaultPageSize;
};

// The payload of the cell at pos on a page: its local part, then its
// overflow chain; none when any of it falls outside the pages.
std::optional<Bytes> Payload(const unsigned char* page, std::size_t pos, const Geometry& g, const PageSource& pages,
                             std::vector<std::uint32_t>& used) {
  const std::size_t usable = g.usable;
  const auto size = Varint(page, pos, usable);
  if (!size || *size == 0 || *size > kMaxPayloadBytes) return std::nullopt;
  const std::size_t most = (usable - 12) * 64 / 255 - 23;
  const std::size_t least = (usable - 12) * 32 / 255 - 23;
  std::size_t local = static_cast<std::size_t>(*size);
  if (local > most) {
    local = least + (static_cast<std::size_t>(*size) - least) % (usable - 4);
    if (local > most) local = least;
  }
  const bool overflows = local < *size;
  if (pos + local + (overflows ? 4 : 0) > usable) return std::nullopt;
  Bytes payload(page + pos, page + pos + local);
  if (!overflows) return payload;
  std::uint32_t next = BigEndian(page + pos + local, 4);
  std::set<std::uint32_t> seen;
  while (payload.size() < *size) {
    const unsigned char* overflow = next >= 2 && seen.insert(next).second ? pages(next) : nullptr;
    if (!overflow) return std::nullopt;
    used.push_back(next);
    const std::size_t take = std::min<std::size_t>(usable - 4, static_cast<std::size_t>(*size) - payload.size());
    payload.insert(payload.end(), overflow + 4, overflow + 4 + take);
    next = BigEndian(overflow, 4);
  }
  return payload;
}

// Every row on page number n, when it is a node of an index tree.
void ReadPage(std::uint32_t n, const Geometry& g, const PageSource& pages, PageRows& rows) {
  const unsigned char* page = pages(n);
  if (!page) return;
  const std::size_t start = n == 1 ? kFileHeaderBytes : 0;
  const unsigned char kind = page[start];
  if (kind != kIndexLeaf && kind != kIndexInner) return;
  const std::size_t header = kind == kIndexInner ? 12 : 8;
  const std::size_t cells = BigEndian(page + start + 3, 2);
  const std::size_t pointers = start + header;
  if (pointers + 2 * cells > g.usable) return;
  for (std::size_t i = 0; i < cells; ++i) {
    std::size_t cell = BigEndian(page + pointers + 2 * i, 2);
    if (cell < pointers + 2 * cells || cell >= g.usable) continue;
    if (kind == kIndexInner) cell += 4;  // the child's page number
    std::vector<std::uint32_t> used{n};
    const auto payload = Payload(page, cell, g, pages, used);
    if (!payload) continue;
    auto row = ParseRecord(*payload);
    if (!row) continue;
    rows.try_emplace(std::move(row->key), PageRow{std::move(row->value), std::move(used)});
  }
}

std::optional<Geometry> GeometryFromHeader(const Bytes& file) {
  if (file.size() < kFileHeaderBytes || std::memcmp(file.data(), kFileMagic.data(), kFileMagic.size()) != 0)
    return std::nullopt;
  std::uint32_t size = BigEndian(file.data() + kPageSizeOffset, 2);
  if (size == 1) size = 65536;
  if (size < 512 || (size & (size - 1)) != 0) return std::nullopt;
  const std::uint32_t reserved = file[kReservedOffset];
  if (reserved >= size - 480) return std::nullopt;
  return Geometry{size, size - reserved};
}

PageSource FilePages(const Bytes& file, std::uint32_t pageSize) {
  return [&file, pageSize](std::uint32_t n) -> const unsigned char* {
    if (n == 0 || static_cast<std::uint64_t>(n) * pageSize > file.size()) return nullptr;
    return file.data() + static_cast<std::size_t>(n - 1) * pageSize;
  };
}

PageRows ReadAllPages(const Geometry& g, const PageSource& pages, std::uint32_t count) {
  PageRows rows;
  for (std::uint32_t n = 1; n <= count; ++n) ReadPage(n, g, pages, rows);
  return rows;
}

// The file's page geometry: its header's, or when the header is broken the
// page size at which the most rows are found.
Geometry GeometryOf(const Bytes& file) {
  if (const auto g = GeometryFromHeader(file)) return *g;
  Geometry best{kDefaultPageSize, kDefaultPageSize};
  std::size_t most = 0;
  for (const std::uint32_t size : kPageSizes) {
    const std::size_t rows =
        ReadAllPages({size, size}, FilePages(file, size), static_cast<std::uint32_t>(file.size() / size)).size();
    if (rows > most) {
      most = rows;
      best = {size, size};
    }
  }
  return best;
}

// The pages of a write-ahead log's committed frames, by page number, for a
// file of the same page size; none when the log is not one.
std::optional<std::map<std::uint32_t, const unsigned char*>> CommittedFrames(const Bytes& log, const Geometry& g) {
  if (log.size() < kLogHeaderBytes) return std::nullopt;
  const std::uint32_t magic = BigEndian(log.data(), 4);
  if ((magic & ~1u) != kLogMagic) return std::nullopt;
  const bool bigEndian = magic & 1;
  const std::uint32_t pageSize = BigEndian(log.data() + 8, 4);
  if (pageSize != g.pageSize) return std::nullopt;

  // The log's running checksum: a frame counts only when it continues the
  // chain from the header, so a torn or stale frame ends the log.
  std::uint32_t s0 = 0, s1 = 0;
  const auto sum = [&](const unsigned char* at, std::size_t bytes) {
    for (std::size_t i = 0; i + 8 <= bytes; i += 8) {
      s0 += Word(at + i, bigEndian) + s1;
      s1 += Word(at + i + 4, bigEndian) + s0;
    }
  };
  sum(log.data(), 24);
  if (s0 != BigEndian(log.data() + 24, 4) || s1 != BigEndian(log.data() + 28, 4)) return std::nullopt;
  std::map<std::uint32_t, const unsigned char*> committed, pending;
  for (std::size_t at = kLogHeaderBytes; at + kFrameHeaderBytes + pageSize <= log.size();
       at += kFrameHeaderBytes + pageSize) {
    const unsigned char* frame = log.data() + at;
    if (std::memcmp(frame + 8, log.data() + 16, 8) != 0) break;  // salts of another generation
    sum(frame, 8);
    sum(frame + kFrameHeaderBytes, pageSize);
    if (s0 != BigEndian(frame + 16, 4) || s1 != BigEndian(frame + 20, 4)) break;
    pending[BigEndian(frame, 4)] = frame + kFrameHeaderBytes;
    if (BigEndian(frame + 4, 4) != 0) {  // a commit
      for (const auto& [n, page] : pending) committed[n] = page;
      pending.clear();
    }
  }
  return committed;
}

// The geometry a log is read with: the file's, or the log's own page size
// when the file's header tells none.
std::optional<Geometry> LogGeometry(const Bytes& log, const Bytes& file) {
  if (log.size() < kLogHeaderBytes) return std::nullopt;
  const std::uint32_t pageSize = BigEndian(log.data() + 8, 4);
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return std::nullopt;
  return GeometryFromHeader(file).value_or(Geometry{pageSize, pageSize});
}

// Walks the table's tree down from a page and notes the key gap of every
// page that cannot be read, or of every cell on a page that can: the rows
// lost lie there and nowhere else. It notes the pages it reads and the
// least and the most key it finds.
class GapWalk {
 public:
  GapWalk(const Geometry& g, const PageSource& pages) : g_(g), pages_(pages) {}

  // From page n, whose keys lie between after and before.
  void From(std::uint32_t n, const std::optional<std::string>& after, const std::optional<std::string>& before) {
    least_.reset();
    most_.reset();
    Walk(n, after, before, 0);
  }

  std::vector<KeyGap>& Gaps() { return gaps_; }
  const std::set<std::uint32_t>& Read() const { return read_; }
  const std::optional<std::string>& Least() const { return least_; }
  const std::optional<std::string>& Most() const { return most_; }

 private:
  using Bound = std::optional<std::string>;

  void Lost(const Bound& after, const Bound& before) { gaps_.push_back({after, before}); }

  // The key of the cell at offset cell of an index page; none when the
  // cell cannot be read whole.
  std::optional<std::string> KeyAt(const unsigned char* page, std::size_t cell) const {
    std::vector<std::uint32_t> used;
    const auto payload = Payload(page, cell, g_, pages_, used);
    if (!payload) return std::nullopt;
    auto row = ParseRecord(*payload);
    if (!row) return std::nullopt;
    return std::move(row->key);
  }

  void Walk(std::uint32_t n, const Bound& after, const Bound& before, int depth) {
    const unsigned char* page = pages_(n);
    // A page is in the tree once: one named again (a loop, or two parents)
    // is broken, and walking it once bounds the walk by the file's size.
    if (!page || n == 1 || depth > kMostTreeDepth || !walked_.insert(n).second) {
      Lost(after, before);
      return;
    }
    if (WalkPage(page, after, before, depth)) read_.insert(n);
  }

  // False when the page itself is not a page of the tree.
  bool WalkPage(const unsigned char* page, const Bound& after, const Bound& before, int depth) {
    const unsigned char kind = page[0];
    const bool inner = kind == kIndexInner;
    const std::size_t header = inner ? 12 : 8;
    const std::size_t cells = BigEndian(page + 3, 2);
    if ((kind != kIndexLeaf && !inner) || header + 2 * cells > g_.usable) {
      Lost(after, before);
      return false;
    }
    // The page's entries in key order: on an inner page each cell's child
    // holds the keys below the cell's own, the right-most child the rest.
    struct Entry {
      std::uint32_t child = 0;
      std::optional<std::string> key;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < cells; ++i) {
      std::size_t cell = BigEndian(page + header + 2 * i, 2);
      Entry entry;
      if (cell >= header + 2 * cells && cell + (inner ? 4 : 0) < g_.usable) {
        if (inner) {
          entry.child = BigEndian(page + cell, 4);
          cell += 4;
        }
        entry.key = KeyAt(page, cell);
      }
      entries.push_back(std::move(entry));
    }
    // Not one cell that reads, keys out of order or outside the page's
    // bounds: the page is not what its parent says it is, and none of it
    // can be trusted to bound a gap.
    if (!entries.empty() && std::none_of(entries.begin(), entries.end(), [](const Entry& e) { return e.key; })) {
      Lost(after, before);
      return false;
    }
    Bound previous = after;
    for (const Entry& entry : entries) {
      if (!entry.key) continue;
      if ((previous && !(*previous < *entry.key)) || (before && !(*entry.key < *before))) {
        Lost(after, before);
        return false;
      }
      previous = entry.key;
    }
    previous = after;
    bool unreadableSince = false;  // a cell (or its child) since previous could not be read
    for (const Entry& entry : entries) {
      if (!entry.key) {
        unreadableSince = true;
        continue;
      }
      if (unreadableSince) {
        Lost(previous, entry.key);
      } else if (inner) {
        Walk(entry.child, previous, entry.key, depth + 1);
      }
      Found(*entry.key);
      previous = entry.key;
      unreadableSince = false;
    }
    if (unreadableSince) {
      Lost(previous, before);
    } else if (inner) {
      Walk(BigEndian(page + 8, 4), previous, before, depth + 1);
    }
    return true;
  }

  void Found(const std::string& key) {
    if (!least_ || key < *least_) least_ = key;
    if (!most_ || *most_ < key) most_ = key;
  }

  const Geometry& g_;
  const PageSource& pages_;
  std::vector<KeyGap> gaps_;
  std::set<std::uint32_t> walked_;
  std::set<std::uint32_t> read_;
  Bound least_, most_;
};

// The child pages an inner page of an index tree names; none for any other page.
std::vector<std::uint32_t> ChildrenOf(const unsigned char* page, const Geometry& g) {
  if (page[0] != kIndexInner) return {};
  const std::size_t cells = BigEndian(page + 3, 2);
  if (12 + 2 * cells > g.usable) return {};
  std::vector<std::uint32_t> children{BigEndian(page + 8, 4)};
  for (std::size_t i = 0; i < cells; ++i) {
    const std::size_t cell = BigEndian(page + 12 + 2 * i, 2);
    if (cell + 4 <= g.usable) children.push_back(BigEndian(page + cell, 4));
  }
  return children;
}

bool IsTreePage(const unsigned char* page, const Geometry& g) {
  const std::size_t header = page[0] == kIndexInner ? 12 : 8;
  return (page[0] == kIndexInner || page[0] == kIndexLeaf) && header + 2 * BigEndian(page + 3, 2) <= g.usable;
}

// The gaps when the root itself is lost: the pages below it that nothing
// else names are its children (or their children, when more is lost), each
// read as a tree of its own; the root's own rows lay between them. Past the
// first and the last only when some page is left that nothing explains.
std::vector<KeyGap> GapsUnderALostRoot(GapWalk& walk, const Geometry& g, const PageSource& pages,
                                       std::uint32_t count, const std::set<std::uint32_t>& rowPages) {
  std::set<std::uint32_t> named;
  for (std::uint32_t n = 2; n <= count; ++n)
    if (const unsigned char* page = pages(n); page && n != kTableRoot)
      for (const std::uint32_t child : ChildrenOf(page, g)) named.insert(child);
  struct Subtree {
    std::string least, most;
  };
  std::vector<Subtree> subtrees;
  for (std::uint32_t n = 2; n <= count; ++n) {
    const unsigned char* page = pages(n);
    if (!page || n == kTableRoot || named.contains(n) || !IsTreePage(page, g)) continue;
    walk.From(n, std::nullopt, std::nullopt);
    if (walk.Least() && walk.Most()) subtrees.push_back({*walk.Least(), *walk.Most()});
  }
  std::vector<KeyGap> gaps = std::move(walk.Gaps());
  if (subtrees.empty()) return {KeyGap{}};
  std::sort(subtrees.begin(), subtrees.end(), [](const Subtree& a, const Subtree& b) { return a.least < b.least; });
  for (std::size_t i = 1; i < subtrees.size(); ++i) gaps.push_back({subtrees[i - 1].most, subtrees[i].least});
  std::size_t explained = 2;  // the header page and the root
  for (std::uint32_t n = 2; n <= count; ++n) explained += n != kTableRoot && (walk.Read().contains(n) || rowPages.contains(n));
  if (explained < count) {
    gaps.push_back({std::nullopt, subtrees.front().least});
    gaps.push_back({subtrees.back().most, std::nullopt});
  }
  return gaps;
}

}  // namespace

PageRows ReadRowsFromPages(const Bytes& file) {
  const Geometry g = GeometryOf(file);
  return ReadAllPages(g, FilePages(file, g.pageSize), static_cast<std::uint32_t>(file.size() / g.pageSize));
}

PageRows ReadRowsFromLog(const Bytes& log, const Bytes& file) {
  const auto g = LogGeometry(log, file);
  if (!g) return {};
  const auto committed = CommittedFrames(log, *g);
  if (!committed) return {};
  const PageSource filePages = FilePages(file, g->pageSize);
  const PageSource pages = [&](std::uint32_t n) -> const unsigned char* {
    auto it = committed->find(n);
    return it != committed->end() ? it->second : filePages(n);
  };
  PageRows rows;
  for (const auto& [n, page] : *committed) ReadPage(n, *g, pages, rows);
  return rows;
}

std::vector<KeyGap> FindLostKeyGaps(const Bytes& file, const Bytes* log) {
  std::optional<std::map<std::uint32_t, const unsigned char*>> committed;
  Geometry g = GeometryOf(file);
  if (log) {
    if (const auto logGeometry = LogGeometry(*log, file)) {
      committed = CommittedFrames(*log, *logGeometry);
      if (committed) g = *logGeometry;
    }
  }
  const PageSource filePages = FilePages(file, g.pageSize);
  const PageSource pages = [&](std::uint32_t n) -> const unsigned char* {
    if (committed) {
      auto it = committed->find(n);
      if (it != committed->end()) return it->second;
    }
    return filePages(n);
  };
  std::uint32_t count = static_cast<std::uint32_t>(file.size() / g.pageSize);
  if (committed && !committed->empty()) count = std::max(count, committed->rbegin()->first);

  GapWalk walk(g, pages);
  walk.From(kTableRoot, std::nullopt, std::nullopt);
  if (walk.Read().contains(kTableRoot)) return std::move(walk.Gaps());
  walk.Gaps().clear();
  // Every page a row was read from (its cell's page and its overflow pages).
  std::set<std::uint32_t> rowPages;
  for (const auto& [key, row] : ReadAllPages(g, pages, count)) rowPages.insert(row.pages.begin(), row.pages.end());
  return GapsUnderALostRoot(walk, g, pages, count, rowPages);
}

}  // namespace engine
