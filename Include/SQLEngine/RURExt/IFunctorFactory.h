#ifndef VIREO_SQLENGINE_IFUNCTORFACTORY_H
#define VIREO_SQLENGINE_IFUNCTORFACTORY_H

#include "SQLEngine/SEDefs.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    class RURColumnMetadata;
}

namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class RURExtBinaryBooleanFunctor;
    class RURExtBinaryValueFunctor;
    class RURExtUnaryValueFunctor;

    // The data store's operators over its own types. Each creator returns a
    // functor owned by the caller, or null to leave the operation to the
    // engine.
    class IFunctorFactory
    {
    public:
        virtual ~IFunctorFactory();

        virtual Support::AutoPtr<RURExtBinaryValueFunctor> CreateBinaryArithmeticFunctor(
            SEArithmeticExprType in_operation, const Support::SqlTypeMetadata& in_type) = 0;

        // Asked when the execution tree compares values of a data store's
        // type.
        virtual Support::AutoPtr<RURExtBinaryBooleanFunctor> CreateComparisonFunctor(
            SEComparisonType in_comparison, const Support::SqlTypeMetadata& in_type,
            const RUR::RURColumnMetadata& in_column) = 0;

        virtual Support::AutoPtr<RURExtUnaryValueFunctor> CreateNegationFunctor(
            const Support::SqlTypeMetadata& in_type) = 0;
    };
}
}

#endif
