#ifndef VIREO_VOZORO_TQSTREAMROWBLOCK_H
#define VIREO_VOZORO_TQSTREAMROWBLOCK_H

#include <cstddef>
#include <string>
#include <vector>

#include <aws/vozoro/model/ResultSetMetadata.h>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Vozoro
{
    // What the stream producer hands the result set in one piece: the row
    // lines of a stretch of a body, or the result-set metadata, or nothing
    // (the end marker). Lines are kept one '\n' apart, as in the body, so a
    // run of them is copied in at once; a block is reused once read, so its
    // storage keeps its room.
    //
    // Filled by the producer, then read by the result set alone: nothing
    // here is locked.
    class TQStreamRowBlock
    {
    public:
        TQStreamRowBlock();

        // Empty again: no lines, no metadata, not the end marker.
        void Clear();

        void AppendLine(const char* in_text, std::size_t in_length);

        // Appends in_count lines that lie back to back at in_text, one '\n'
        // apart; in_ends[i] is where line i ends, counted from in_text. The
        // room grows to what they need (an eighth more, so that a reused
        // block seldom grows again), not by doubling: a full queue holds
        // many blocks, and doubling left up to half of each unused.
        void AppendLines(const char* in_text, const std::size_t* in_ends, std::size_t in_count);

        vireo_uint32 GetLineCount() const { return static_cast<vireo_uint32>(m_lineEnds.size()); }

        // Line in_index (below GetLineCount()), without its terminator.
        const char* GetLine(vireo_uint32 in_index, std::size_t& out_length) const;

        bool IsMetadata() const { return m_isMetadata; }

        bool IsEndMarker() const { return !m_isMetadata && m_lineEnds.empty(); }

        // Makes the block the carrier of the stream's column descriptions.
        void SetMetadata(const Aws::Vector<Aws::Vozoro::Model::ColumnInfo>& in_columns);

        const Aws::Vozoro::Model::ResultSetMetadata& GetMetadata() const { return m_metadata; }

    private:
        TQStreamRowBlock(const TQStreamRowBlock&) = delete;
        TQStreamRowBlock& operator=(const TQStreamRowBlock&) = delete;

        // Grows m_text to hold in_bytes more and m_lineEnds in_lines more.
        void MakeRoom(std::size_t in_bytes, std::size_t in_lines);

        std::string m_text;
        // Where each line ends in m_text; the next one starts one '\n' after.
        std::vector<std::size_t> m_lineEnds;
        Aws::Vozoro::Model::ResultSetMetadata m_metadata;
        bool m_isMetadata;
    };
}
}

#endif
