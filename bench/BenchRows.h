#ifndef VIREO_BENCH_BENCHROWS_H
#define VIREO_BENCH_BENCHROWS_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "ColumnSums.h"

namespace VireoBench
{
    // The benchmark's result: COLUMN_COUNT columns whose text is a function
    // of the row number, written as the page bodies and stream bodies the
    // emulator serves. Bodies go to files, not memory, so that the client's
    // resident set measures the driver and not the data.
    class BenchRows
    {
    public:
        // Rows per body: the paged API's cap and the driver's default block
        // for streams.
        static constexpr int PAGE_ROWS = 1000;
        static constexpr int STREAM_ROWS = 10000;

        // The cells of one row as the service sends them; a null pointer is NULL.
        struct RowText
        {
            const char* cells[COLUMN_COUNT];
            std::size_t lengths[COLUMN_COUNT];
            char storage[COLUMN_COUNT][64];
        };

        static void FormatRow(std::uint64_t in_row, RowText& out_row);

        // Writes both body files into in_folder; returns false with errno set
        // when a file cannot be written.
        static bool WriteBodies(std::uint64_t in_rows, const std::string& in_folder);

        static std::string PagesPath(const std::string& in_folder) { return in_folder + "/pages.bodies"; }
        static std::string StreamsPath(const std::string& in_folder) { return in_folder + "/streams.bodies"; }

        // The same rows as PostgreSQL's COPY text: a row number that keeps the
        // service's order, then the columns, tab-separated, NULL as \N.
        // False with errno set when the file cannot be written.
        static bool WriteCopyText(std::uint64_t in_rows, const std::string& in_path);

        // The COPY table's definition and the query that reads it in order,
        // from PostgreSQL and from MariaDB alike.
        static const char* const PEER_TABLE;
        static const char* const PEER_QUERY;

        // MariaDB's statements that create the table and load the COPY text
        // of in_path into it; false for a path that cannot be quoted plainly.
        static bool MariaDbLoad(const std::string& in_path, std::string& out_sql);

        // The control-port script that serves these bodies for in_text.
        static std::string Script(const std::string& in_text, const std::string& in_folder);

        // The names and Vozoro types of the columns.
        static const char* const NAMES[COLUMN_COUNT];
        static const char* const TYPES[COLUMN_COUNT];
    };
}

#endif
