#ifndef VIREO_SQLENGINE_RUREXTAGGREGATEFUNCTION_H
#define VIREO_SQLENGINE_RUREXTAGGREGATEFUNCTION_H

#include "SQLEngine/SEDefs.h"
#include "Support/Span.h"
#include "Support/UnsafeSharedObject.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
    class vireo_wstring;
}

namespace SQLEngine
{
    // An aggregate function the data store supplies, held by SharedPtr. The
    // engine types a call of it by what the function reports; the data store
    // computes it.
    class RURExtAggregateFunction : public Support::UnsafeSharedObject
    {
    public:
        ~RURExtAggregateFunction() override;

        virtual void GetName(Support::vireo_wstring& out_name) = 0;

        // The result type; owned by the function, copied by the caller.
        virtual const Support::SqlTypeMetadata* GetOutputMetadata() = 0;

        // ALL or DISTINCT, as the call was written.
        virtual SESetQuantifier GetSetQuantifier() = 0;

        // Told the argument types in argument order; true when the result
        // type is to be read again. in_reserved is passed as null.
        virtual bool UpdateMetadata(Support::Span<const Support::SqlTypeMetadata* const> in_argumentTypes,
                                    void* in_reserved) = 0;

        // Told the argument types of a call (in argument order, in_count of
        // them) when the call is built, with in_isBuildTime set; true when
        // the result type changed. Does nothing and answers false unless the
        // data store cares.
        virtual bool UpdateArgumentMetadata(const Support::SqlTypeMetadata* const* in_argumentTypes,
                                            unsigned int in_count, bool in_isBuildTime);

    protected:
        RURExtAggregateFunction();
    };
}
}

#endif
