#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_JOINLONGDATACACHE_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_JOINLONGDATACACHE_H

#include "RUR/TemporaryTable/LongDataCache.h"

namespace Vireo
{
namespace Support
{
    class DataRequest;
}
namespace SQLEngine
{
    class ETRelationalExpr;

    // The long-data cache of a join input: WriteData (the base's) pulls a
    // long cell of the source relation's current row chunk by chunk into the
    // cache file and hands back its 8-byte reference, which the row keeps in
    // place of the value; RetrieveData serves the value back from the file.
    // The source relation is borrowed and must stay on its row while a cell
    // is stored; storing without one raises "InvalidArgument".
    class JoinLongDataCache : public RUR::LongDataCache
    {
    public:
        explicit JoinLongDataCache(RUR::IConnection& in_connection);

        ~JoinLongDataCache() override;

        // The relation the next WriteData calls copy from.
        void SetSourceRelationalExpr(ETRelationalExpr& in_relation);

        // One chunk of the source's current value: at most in_maxSize bytes
        // from in_offset into io_chunk; true while more remains.
        bool RetrieveSourceDataToCache(vireo_uint16 in_column, Support::SqlData* io_chunk, vireo_int32 in_offset,
                                       vireo_int32 in_maxSize) override;

        // The part of the value behind in_reference that the request's
        // offset and maximum size select, into its value; true while more
        // remains.
        bool RetrieveData(Support::SqlData* in_reference, Support::DataRequest& io_request);
        using RUR::LongDataCache::RetrieveData;

    private:
        ETRelationalExpr* m_sourceRelationalExpr;
    };
}
}

#endif
