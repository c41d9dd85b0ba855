#include "engine/storage/store_pages.h"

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

}  // namespace

PageRows ReadRowsFromPages(const Bytes& file) {
  if (const auto g = GeometryFromHeader(file))
    return ReadAllPages(*g, FilePages(file, g->pageSize), static_cast<std::uint32_t>(file.size() / g->pageSize));
  PageRows best;
  for (const std::uint32_t size : kPageSizes) {
    PageRows rows = ReadAllPages({size, size}, FilePages(file, size), static_cast<std::uint32_t>(file.size() / size));
    if (rows.size() > best.size()) best = std::move(rows);
  }
  return best;
}

PageRows ReadRowsFromLog(const Bytes& log, const Bytes& file) {
  if (log.size() < kLogHeaderBytes) return {};
  const std::uint32_t magic = BigEndian(log.data(), 4);
  if ((magic & ~1u) != kLogMagic) return {};
  const bool bigEndian = magic & 1;
  const std::uint32_t pageSize = BigEndian(log.data() + 8, 4);
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return {};
  const Geometry g = GeometryFromHeader(file).value_or(Geometry{pageSize, pageSize});
  if (g.pageSize != pageSize) return {};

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
  if (s0 != BigEndian(log.data() + 24, 4) || s1 != BigEndian(log.data() + 28, 4)) return {};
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
  const PageSource filePages = FilePages(file, pageSize);
  const PageSource pages = [&](std::uint32_t n) -> const unsigned char* {
    auto it = committed.find(n);
    return it != committed.end() ? it->second : filePages(n);
  };
  PageRows rows;
  for (const auto& [n, page] : committed) ReadPage(n, g, pages, rows);
  return rows;
}

}  // namespace engine
