#ifndef VIREO_BENCH_BASELINES_H
#define VIREO_BENCH_BASELINES_H

#include <cstdint>
#include <string>

#include "ColumnSums.h"

namespace VireoBench
{
    // What the driver's work is measured against: the same bodies parsed by
    // RapidJSON alone (a DOM per page, or per stream line), every cell's text
    // converted once into the C type the application binds; and a plain copy
    // of the bytes the application buffers receive.
    class Baselines
    {
    public:
        // False when the file cannot be mapped.
        static bool ParsePages(const std::string& in_path, ColumnSums& out_sums);
        static bool ParseStreams(const std::string& in_path, ColumnSums& out_sums);

        // Copies in_rows rows of in_bytesPerRow bytes, a rowset of 1000 rows at a time.
        static void Copy(std::uint64_t in_rows, std::uint64_t in_bytesPerRow);
    };
}

#endif
