#ifndef VIREO_SQLENGINE_RUREXTSCALARFUNCTION_H
#define VIREO_SQLENGINE_RUREXTSCALARFUNCTION_H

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
    // A scalar function the data store supplies, held by SharedPtr. The
    // engine types a call of it by what the function reports; the data store
    // judges the arguments and computes it.
    class RURExtScalarFunction : public Support::UnsafeSharedObject
    {
    public:
        ~RURExtScalarFunction() override;

        virtual void GetName(Support::vireo_wstring& out_name) = 0;

        // The types the function expects its arguments in, in argument
        // order; owned by the function.
        virtual Support::Span<const Support::SqlTypeMetadata* const> GetInputMetadata() = 0;

        // The result type; owned by the function, copied by the caller.
        virtual const Support::SqlTypeMetadata* GetOutputMetadata() = 0;

        // Told the argument types in argument order; true when the result
        // type is to be read again. in_reserved is passed as null.
        virtual bool UpdateMetadata(Support::Span<const Support::SqlTypeMetadata* const> in_argumentTypes,
                                    void* in_reserved) = 0;

        // Told the argument types of a call (in argument order, in_count of
        // them; none for a call without arguments) when the call is built,
        // with in_isBuildTime set. Does nothing unless the data store cares.
        virtual void UpdateArgumentMetadata(const Support::SqlTypeMetadata* const* in_argumentTypes,
                                            unsigned int in_count, bool in_isBuildTime);

    protected:
        RURExtScalarFunction();
    };
}
}

#endif
