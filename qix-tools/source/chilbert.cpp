// The compact Hilbert-curve iterator of the block join.

#include "chilbert.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "tools.h"

namespace Vireo
{
    namespace
    {
        const vireo_uint32 OPEN_LIMIT = 4294967295u;
        const int TRACE_DETAIL = 2;

        bool WillTraceDetail()
        {
            return (vireo_trace_mode.load(std::memory_order_relaxed) & VIREO_TRACE_LEVEL_MASK) >=
                TRACE_DETAIL;
        }

        typedef void (*TextSink)(const char* in_text, void* in_context);

        void OutputToFILE(const char* in_text, void* in_context)
        {
            fputs(in_text, static_cast<FILE*>(in_context));
        }

        void DumpTo(const chilbert_s* in_it, TextSink in_sink, void* in_context)
        {
            VIREO_STACK_BUF(text);
            text.printf("CHILBERT{ ndims=%u nbits=%u open=%u:%u i2c=%llu stop=%u done=%u flip=%u "
                        "limit=[",
                        in_it->ndims, in_it->nbits, in_it->_opendims, in_it->_opendim,
                        static_cast<unsigned long long>(in_it->i2c), in_it->_stop, in_it->done,
                        in_it->_flipdim);
            for (vireo_uint32 d = 0; d < in_it->ndims; ++d)
            {
                text.printf(d ? " %lld" : "%lld", static_cast<long long>(in_it->_limit[d]));
            }
            text.printf("] point=[");
            for (vireo_uint32 d = 0; d < in_it->ndims; ++d)
            {
                text.printf(d ? " %llu" : "%llu", static_cast<unsigned long long>(in_it->_point[d]));
            }
            text.printf("] }");
            in_sink(text.data + text.get, in_context);
        }

        void TraceState(const chilbert_s* in_it, const char* in_function, int in_line)
        {
            if (WillTraceDetail())
            {
                TR4CEContext context = { in_function, __FILE__, in_line, TRACE_DETAIL };
                DumpTo(in_it, OutputToTR4CE, &context);
            }
        }

        void StartState(chilbert_s* io_it)
        {
            const vireo_uint32 n = io_it->ndims;
            io_it->nbits = 0;
            io_it->i2c = 0;
            io_it->done = 0;
            io_it->_dimOffset = 0;
            io_it->_opendims = n;
            io_it->_opendim = n * (n - 1) / 2;
            io_it->_flipdim = n;
            io_it->_opendimLast = n;
            io_it->_flipValue = OPEN_LIMIT;
            for (vireo_uint32 d = 0; d < CHILBERT_MAX_DIMS; ++d)
            {
                io_it->_limit[d] = OPEN_LIMIT;
                io_it->_dimMax[d] = 0;
                io_it->_limitVisited[d] = 0;
            }
            free(io_it->_remap);
            io_it->_remap = nullptr;
            io_it->_remapSize = 0;
        }

        void DropRemap(chilbert_s* io_it)
        {
            if (io_it->_remap)
            {
                free(io_it->_remap);
                io_it->_remap = nullptr;
                io_it->_remapSize = 0;
                memset(io_it->_limitVisited, 0, sizeof(io_it->_limitVisited));
            }
        }

        bool BeyondLimits(const chilbert_s* in_it)
        {
            for (vireo_uint32 d = 0; d < in_it->ndims; ++d)
            {
                if (static_cast<vireo_int64>(in_it->_point[d]) > in_it->_limit[d])
                {
                    return true;
                }
            }
            return false;
        }

        void RaiseToPoint(vireo_uint32& io_max, vireo_uint64 in_value)
        {
            if (in_value > io_max)
            {
                io_max = static_cast<vireo_uint32>(in_value);
            }
        }

        // The open dimension has reached the stripe's end: the next stripe
        // restarts the curve at the zero point, offset along the open
        // dimension and mirrored in a dimension that ended at its limit.
        // Returns the finished stripe's width.
        int FinishStripe(chilbert_s* io_it, bool in_remapped)
        {
            const vireo_uint32 o = io_it->_opendim;
            VIREO_TASSERT(!in_remapped);
            VIREO_TASSERT_AS(!((io_it->_dimMax[o] + vireo_uint64(1)) % io_it->_stop),
                             "!((my->_dimMax[my->_opendim] + 1) % my->_stop)");
            if (WillTraceDetail())
            {
                vireo_trace(TRACE_DETAIL, "chilbert_next_point", __FILE__, __LINE__,
                            "RESET at point[%u]:%llu >= %u", o,
                            static_cast<unsigned long long>(io_it->_point[o]), io_it->_stop);
            }
            const int width = static_cast<int>(io_it->_dimMax[o] + vireo_uint64(1));
            io_it->_dimOffset += static_cast<vireo_uint32>(width);
            io_it->_dimMax[o] = 0;
            io_it->_flipdim = io_it->ndims;
            for (vireo_uint32 d = 0; d < io_it->ndims; ++d)
            {
                if (static_cast<vireo_int64>(io_it->_point[d]) >= io_it->_limit[d])
                {
                    io_it->_flipdim = d;
                    io_it->_flipValue = io_it->_lastFlip;
                    break;
                }
            }
            io_it->i2c = 1;
            memset(io_it->_point, 0, sizeof(io_it->_point));
            DropRemap(io_it);
            return width;
        }

        void MirrorOrRecord(chilbert_s* io_it)
        {
            if (io_it->_flipdim < io_it->ndims)
            {
                vireo_uint64& x = io_it->_point[io_it->_flipdim];
                const vireo_int64 diff = static_cast<vireo_int64>(io_it->_flipValue) -
                    static_cast<vireo_int64>(x);
                x = static_cast<vireo_uint64>(diff < 0 ? -diff : diff);
                VIREO_TASSERT_AS(x <= UINT32_MAX, "my->_point[my->_flipdim] <= UINT32_MAX");
                if (1 == io_it->_opendims)
                {
                    io_it->_lastFlip = static_cast<vireo_uint32>(x);
                    RaiseToPoint(io_it->_dimMax[io_it->_opendim], io_it->_point[io_it->_opendim]);
                }
                return;
            }
            for (vireo_uint32 d = 0; d < io_it->ndims; ++d)
            {
                VIREO_TASSERT_AS(io_it->_point[d] <= UINT32_MAX, "my->_point[d] <= UINT32_MAX");
                RaiseToPoint(io_it->_dimMax[d], io_it->_point[d]);
            }
        }

        // The relabelling table of the dimension left open, identity up to
        // the largest coordinate handed out. False when out of memory.
        bool CreateRemap(chilbert_s* io_it, vireo_uint64 in_visited)
        {
            vireo_uint32* table = static_cast<vireo_uint32*>(calloc(io_it->_stop, sizeof(vireo_uint32)));
            if (!table)
            {
                if (vireo_trace_mode.load(std::memory_order_relaxed))
                {
                    vireo_trace(1, "chilbert_next_point", __FILE__, __LINE__,
                                "calloc _remap failed");
                }
                return false;
            }
            for (vireo_uint64 i = 1; (i <= in_visited) && (i < io_it->_stop); ++i)
            {
                table[i] = static_cast<vireo_uint32>(i);
            }
            VIREO_TASSERT(in_visited + 1 <= UINT32_MAX);
            io_it->_remap = table;
            io_it->_remapSize = io_it->_stop;
            io_it->_remapNext = static_cast<vireo_uint32>(in_visited + 1);
            return true;
        }

        // Decides on the current point. Returns whether it is handed out and
        // sets io_result (0, a finished stripe's width, -1 or INT_MIN).
        bool ProcessCurrentPoint(chilbert_s* io_it, bool in_remapped, int& io_result)
        {
            io_result = 0;
            if ((1 == io_it->_opendims) && (io_it->_point[io_it->_opendim] >= io_it->_stop))
            {
                io_result = FinishStripe(io_it, in_remapped);
            }
            MirrorOrRecord(io_it);
            const vireo_uint32 last = io_it->_opendimLast;
            if (in_remapped || (last == io_it->ndims))
            {
                return true;
            }

            vireo_uint64& c = io_it->_point[last];
            const vireo_uint64 visited = io_it->_limitVisited[last];
            if (!io_it->_remap)
            {
                if (c <= visited + 1)
                {
                    return true;
                }
                if (0 == io_it->_opendims)
                {
                    io_result = -1;
                    return true;
                }
                VIREO_TASSERT_AS(1 == io_it->_opendims, "1 == my->_opendims");
                if (!CreateRemap(io_it, visited))
                {
                    io_result = INT_MIN;
                    return true;
                }
            }
            if (c < io_it->_remapSize)
            {
                vireo_uint32& label = io_it->_remap[c];
                if (!label)
                {
                    label = io_it->_remapNext;
                    io_it->_limitVisited[last] = label;
                    VIREO_TASSERT_AS(io_it->_remapNext + vireo_uint64(1) < UINT32_MAX,
                                     "my->_remapNext != UINT32_MAX");
                    ++io_it->_remapNext;
                }
                c = label;
            }
            return !BeyondLimits(io_it);
        }

        // Enlarges the curve when the current point touches its edge.
        void GrowCurve(chilbert_s* io_it)
        {
            const vireo_uint64 edge = (io_it->nbits >= 64) ? UINT64_MAX
                                                           : (vireo_uint64(1) << io_it->nbits) - 1;
            for (vireo_uint32 d = 0; d < io_it->ndims; ++d)
            {
                if (io_it->_point[d] == edge)
                {
                    io_it->nbits += io_it->ndims;
                    return;
                }
            }
        }
    }

    void hilbert_i2c(unsigned in_ndims, unsigned in_nbits, vireo_uint64 in_index,
                     vireo_uint64* out_coords)
    {
        const unsigned n = in_ndims;
        const unsigned b = in_nbits;
        if (1 == n)
        {
            out_coords[0] = in_index;
            return;
        }
        vireo_uint64 w = 0;
        if (1 == b)
        {
            w = in_index ^ (in_index >> 1);
        }
        else
        {
            const unsigned total = n * b;
            const vireo_uint64 groupMask = (vireo_uint64(1) << n) - 1;
            const vireo_uint64 all = (total >= 64) ? UINT64_MAX : (vireo_uint64(1) << total) - 1;
            const vireo_uint64 nthbits = all / groupMask;
            vireo_uint64 index = in_index ^ ((in_index ^ nthbits) >> 1);
            unsigned rotation = 0;
            vireo_uint64 flipBit = 0;
            for (unsigned g = b; g-- > 0;)
            {
                const vireo_uint64 group = (index >> (g * n)) & groupMask;
                const vireo_uint64 rotated = rotation
                    ? ((group << rotation) | (group >> (n - rotation))) & groupMask
                    : group;
                w = (w << n) | (rotated ^ flipBit);
                flipBit = vireo_uint64(1) << rotation;
                unsigned skip = 0;
                if (group)
                {
                    const unsigned t = static_cast<unsigned>(__builtin_ctzll(group));
                    skip = (t < n - 1) ? t + 1 : 0;
                }
                rotation = (rotation + 1 + skip) % n;
            }
            for (unsigned k = n; k < total; k *= 2)
            {
                w ^= w >> k;
            }
        }
        for (unsigned d = 0; d < n; ++d)
        {
            vireo_uint64 coord = 0;
            for (unsigned i = 0; i < b; ++i)
            {
                coord |= ((w >> (i * n + d)) & 1) << i;
            }
            out_coords[d] = coord;
        }
    }

    chilbert_s* chilbert_create(unsigned in_ndims)
    {
        if ((in_ndims < 2) || (in_ndims > CHILBERT_MAX_DIMS))
        {
            if (vireo_trace_mode.load(std::memory_order_relaxed))
            {
                vireo_trace(1, __FUNCTION__, __FILE__, __LINE__, "chilbert_create failed with ndim = %d",
                            static_cast<int>(in_ndims));
            }
            errno = EINVAL;
            return nullptr;
        }
        chilbert_s* it = static_cast<chilbert_s*>(calloc(1, sizeof(chilbert_s)));
        if (it)
        {
            it->ndims = in_ndims;
            StartState(it);
        }
        return it;
    }

    void chilbert_reset(chilbert_s* io_it)
    {
        StartState(io_it);
    }

    void chilbert_destroy(chilbert_s* in_it)
    {
        free(in_it->_remap);
        free(in_it);
    }

    int chilbert_next_point(chilbert_s* io_it, vireo_uint32* out_point)
    {
        TraceState(io_it, __FUNCTION__, __LINE__);
        int result = 0;
        for (;;)
        {
            if ((0 == io_it->_opendims) && (io_it->done == io_it->_stop))
            {
                return -1;
            }
            GrowCurve(io_it);
            hilbert_i2c(io_it->ndims, io_it->nbits, io_it->i2c, io_it->_point);
            ++io_it->i2c;
            if (WillTraceDetail())
            {
                vireo_trace(TRACE_DETAIL, __FUNCTION__, __FILE__, __LINE__, "i = %llu; j = %llu; \n",
                            static_cast<unsigned long long>(io_it->_point[0]),
                            static_cast<unsigned long long>(io_it->_point[1]));
            }

            bool remapped = false;
            const vireo_uint32 last = io_it->_opendimLast;
            if (io_it->_remap && (io_it->_point[last] < io_it->_stop) &&
                (io_it->_point[last] < io_it->_remapSize) && io_it->_remap[io_it->_point[last]])
            {
                io_it->_point[last] = io_it->_remap[io_it->_point[last]];
                remapped = true;
            }
            if (!BeyondLimits(io_it) && ProcessCurrentPoint(io_it, remapped, result))
            {
                break;
            }
        }

        if (!io_it->_remap)
        {
            for (vireo_uint32 d = 0; d < io_it->ndims; ++d)
            {
                if (io_it->_point[d] > io_it->_limitVisited[d])
                {
                    io_it->_limitVisited[d] = io_it->_point[d];
                }
            }
        }
        ++io_it->done;
        for (vireo_uint32 d = 0; d < io_it->ndims; ++d)
        {
            out_point[d] = static_cast<vireo_uint32>(io_it->_point[d]);
        }
        const vireo_uint32 offsetDim =
            (1 == io_it->_opendims) ? io_it->_opendim : io_it->_opendimLast;
        if ((result >= 0) && (offsetDim < io_it->ndims))
        {
            out_point[offsetDim] += io_it->_dimOffset;
        }
        if (WillTraceDetail())
        {
            vireo_trace(TRACE_DETAIL, __FUNCTION__, __FILE__, __LINE__,
                        "done:%u opendims:%u opendim:%u flipdim:%u", io_it->done, io_it->_opendims,
                        io_it->_opendim, io_it->_flipdim);
            vireo_trace(TRACE_DETAIL, __FUNCTION__, __FILE__, __LINE__, "-> %d", result);
        }
        TraceState(io_it, __FUNCTION__, __LINE__);
        return result;
    }

    int chilbert_limit(chilbert_s* io_it, unsigned in_dim, vireo_int32 in_limit)
    {
        TraceState(io_it, __FUNCTION__, __LINE__);
        VIREO_TASSERT(in_dim < io_it->ndims);
        if (WillTraceDetail())
        {
            vireo_trace(TRACE_DETAIL, __FUNCTION__, __FILE__, __LINE__, "< dim=%u lim=%u", in_dim,
                        static_cast<unsigned>(in_limit));
        }
        if (io_it->_limit[in_dim] != OPEN_LIMIT)
        {
            if (WillTraceDetail())
            {
                vireo_trace(TRACE_DETAIL, __FUNCTION__, __FILE__, __LINE__,
                            "LIMIT called again on dim: %u, limit: %d", in_dim, in_limit);
            }
            return -1;
        }
        io_it->_limit[in_dim] = in_limit;
        const vireo_int64 a = static_cast<vireo_int64>(in_limit) - io_it->_dimOffset;
        const vireo_uint64 p = io_it->_point[in_dim];
        if (a < static_cast<vireo_int64>(p))
        {
            // The point just handed out lies beyond the end: take it back,
            // so that the next call recomputes its index and skips it.
            if (WillTraceDetail())
            {
                vireo_trace(TRACE_DETAIL, __FUNCTION__, __FILE__, __LINE__,
                            "%lld < point[%llu] so recompute index=%llu done=%d",
                            static_cast<long long>(a), static_cast<unsigned long long>(in_dim),
                            static_cast<unsigned long long>(io_it->i2c - 1),
                            static_cast<int>(io_it->done - 1));
            }
            --io_it->i2c;
            --io_it->done;
            if (io_it->_opendims > 1)
            {
                VIREO_TASSERT_AS(p - 1 <= UINT32_MAX, "my->_point[dim] - 1 <= UINT32_MAX");
                if (io_it->_dimMax[in_dim] == p)
                {
                    io_it->_dimMax[in_dim] = static_cast<vireo_uint32>(p - 1);
                }
                io_it->_lastFlip = static_cast<vireo_uint32>(p - 1);
            }
            if (io_it->_limitVisited[in_dim] == p)
            {
                io_it->_limitVisited[in_dim] = static_cast<vireo_uint64>(a);
            }
        }
        --io_it->_opendims;
        io_it->_opendim -= in_dim;
        if (1 == io_it->_opendims)
        {
            vireo_uint64 stop = 1;
            while (static_cast<vireo_int64>(stop) <= a)
            {
                stop <<= 1;
            }
            io_it->_stop = static_cast<vireo_uint32>(stop);
            io_it->_opendimLast = io_it->_opendim;
            if (WillTraceDetail())
            {
                vireo_trace(TRACE_DETAIL, __FUNCTION__, __FILE__, __LINE__, "stop:%u", io_it->_stop);
            }
        }
        else if (0 == io_it->_opendims)
        {
            vireo_uint64 points = 1;
            for (vireo_uint32 d = 0; d < io_it->ndims; ++d)
            {
                points *= static_cast<vireo_uint64>(io_it->_limit[d] + 1);
            }
            io_it->_stop = static_cast<vireo_uint32>(points);
            if (WillTraceDetail())
            {
                vireo_trace(TRACE_DETAIL, __FUNCTION__, __FILE__, __LINE__, "stop:%u done:%u",
                            io_it->_stop, io_it->done);
            }
        }
        io_it->_limit[in_dim] = a;
        TraceState(io_it, __FUNCTION__, __LINE__);
        return 0;
    }

    int chilbert_opendim(const chilbert_s* in_it)
    {
        return (1 == in_it->_opendims) ? static_cast<int>(in_it->_opendim) : -1;
    }

    void chilbert_dump(const chilbert_s* in_it, FILE* in_stream)
    {
        DumpTo(in_it, OutputToFILE, in_stream ? in_stream : stderr);
    }
}
