/*
 * Fills and serves a cache of long column values for a join, taking the bytes from a relational
 * expression it has been pointed at. A read is passed on to the base cache, while a fill asks the
 * source for one chunk of a column, at a given offset and up to a given size. The source is kept
 * as a plain pointer, so it must be set before the first fill and must still be alive at each
 * later one.
 */
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/JoinLongDataCache.h"

#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const JOIN_LONG_DATA_CACHE_FILE = "Executor/ETree/Relational/JoinAlgorithms/JoinLongDataCache";
    }

    JoinLongDataCache::JoinLongDataCache(RUR::IConnection& in_connection) :
        RUR::LongDataCache(in_connection),
        m_sourceRelationalExpr(nullptr)
    {
    }

    JoinLongDataCache::~JoinLongDataCache()
    {
    }

    void JoinLongDataCache::SetSourceRelationalExpr(ETRelationalExpr& in_relation)
    {
        m_sourceRelationalExpr = &in_relation;
    }

    bool JoinLongDataCache::RetrieveSourceDataToCache(vireo_uint16 in_column, Support::SqlData* io_chunk,
                                                      vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        // A fill before SetSourceRelationalExpr throws here instead of dereferencing null.
        if (nullptr == m_sourceRelationalExpr)
        {
            SE_THROW_INVALID_ARG(JOIN_LONG_DATA_CACHE_FILE);
        }
        // Reset as the engine does before every fill: a relation that answers
        // NULL leaves the length alone, and the cache would store the
        // previous chunk's bytes again.
        io_chunk->SetNull(false);
        io_chunk->SetLength(0);
        io_chunk->SetConvertedLength(0);
        // Borrows the chunk: nothing to free when it goes.
        Support::DataRequest request(*io_chunk);
        request.SetOffset(in_offset);
        request.SetMaxSize(in_maxSize);
        return m_sourceRelationalExpr->RetrieveData(in_column, request);
    }

    // The base cache takes the buffer, offset and size as separate arguments, so the request is
    // only unpacked here.
    bool JoinLongDataCache::RetrieveData(Support::SqlData* in_reference, Support::DataRequest& io_request)
    {
        return RUR::LongDataCache::RetrieveData(in_reference, io_request.GetSqlData(), io_request.GetOffset(),
                                                io_request.GetMaxSize());
    }
}
}
