#ifndef VIREO_SUPPORT_SQLDATAFACTORY_H
#define VIREO_SUPPORT_SQLDATAFACTORY_H

#include "Support/AutoArrayPtr.h"
#include "Support/AutoPtr.h"
#include "Support/SqlData.h"

namespace Vireo
{
namespace Support
{
    class SqlVarLengthOwnedType;

    // Picks the holder class of a value from its type description; a driver
    // adds custom types by overriding CreateNewCustomSqlData. It also builds
    // the pass-through wrappers that let a value of one SQL type be written
    // straight into a holder of an equivalent type. Stateless.
    class SqlDataFactory
    {
    public:
        // A pass-through wrapper as its user sees it. For each request: point
        // it at the target holder, let the source write into the wrapper as
        // into any holder of the source type, then Finalize, also when the
        // source threw.
        class WrappedSqlDataSetter
        {
        public:
            virtual ~WrappedSqlDataSetter() {}

            virtual void SetWrappedSqlData(SqlData& io_target) = 0;

            // Hands the value and the NULL flag to the target and forgets it.
            // Without a target the process is aborted.
            virtual void Finalize() = 0;

        protected:
            static AutoArrayPtr<unsigned char>& GetOwnedBuffer(SqlVarLengthOwnedType& in_data)
            {
                return SqlDataFactory::GetOwnedBuffer(in_data);
            }

            static void UpdateBufferInUse(SqlVarLengthOwnedType& in_data)
            {
                SqlDataFactory::UpdateBufferInUse(in_data);
            }
        };

        SqlDataFactory();

        virtual ~SqlDataFactory();

        // Whether CreateNewCustomSqlData makes a holder for the metadata.
        virtual bool OverridesStandardType(const SqlTypeMetadata& in_metadata);

        // A new holder for the metadata (which must outlive it), owned by the
        // caller. A code outside the SQL range is an assertion, the no-type
        // and custom codes throw "SQLZUZTypeNotSupported".
        AutoPtr<SqlData> CreateNewSqlData(const SqlTypeMetadata& in_metadata);

        // A wrapper when a source value can be written unchanged into the
        // target type (equal-scale exact numerics into no smaller precision,
        // FLOAT and DOUBLE, a tiny integer into BIT, owned character data of
        // compatible encodings, owned binary data); null otherwise. The
        // wrapper itself goes into out_wrapper, emptied first.
        WrappedSqlDataSetter* CreateWrapperForStandardEquivalentTypes(
            const SqlTypeMetadata& in_sourceMetadata, const SqlTypeMetadata& in_targetMetadata,
            AutoPtr<SqlData>& out_wrapper);

    protected:
        // The base adds no custom type: an empty result.
        virtual AutoPtr<SqlData> CreateNewCustomSqlData(const SqlTypeMetadata& in_metadata);

        static AutoArrayPtr<unsigned char>& GetOwnedBuffer(SqlVarLengthOwnedType& in_data);
        static void UpdateBufferInUse(SqlVarLengthOwnedType& in_data);
    };
}
}

#endif
