#ifndef VIREO_SQLENGINE_RUREXTCUSTOMBEHAVIORPROVIDER_H
#define VIREO_SQLENGINE_RUREXTCUSTOMBEHAVIORPROVIDER_H

#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
}

namespace SQLEngine
{
    class ICellComparatorFactory;
    class ICoercionHandler;
    class IColumnFactory;
    class IFunctorFactory;
    class IPivotColumnGenerator;
    class ISupportedConversions;
    class ISupportedSqlTypeForHashAggregation;
    class RURExtHasherFactory;
    class RURExtSortKeyGetterFactory;
    class RURExtSqlDataEngine;

    // The one place where a data store replaces the engine's behaviour: it
    // owns one object per hook, which a subclass installs by overriding the
    // Initialize operation of the hook. Every accessor answers null until
    // its hook is installed; the hooks die with the provider.
    class RURExtCustomBehaviorProvider
    {
    public:
        RURExtCustomBehaviorProvider();

        // The provider of a data store that reads its connection.
        explicit RURExtCustomBehaviorProvider(RUR::IConnection& in_connection);

        virtual ~RURExtCustomBehaviorProvider();

        // Each Initialize operation installs its default hook in place of
        // the one installed before (deleted unless it is the same object).

        // RURExtCellComparatorFactory.
        virtual void InitializeCellComparatorFactory();

        // RURExtCoercionHandler.
        virtual void InitializeCoercionHandler();

        // RURExtHasherFactory.
        virtual void InitializeHasherFactory();

        // RURExtPivotColumnGenerator.
        virtual void InitializePivotColumnGenerator();

        // RURExtColumnFactory over the engine.
        virtual void InitializeColumnFactory(RURExtSqlDataEngine* in_engine);

        // The operation above with the engine the provider serves.
        virtual void InitializeColumnFactory();

        // RURExtFunctorFactory.
        virtual void InitializeFunctorFactory();

        // RURExtSortKeyGetterFactory.
        virtual void InitializeSortKeyGetterFactory();

        // RURExtSupportedConversions.
        virtual void InitializeSupportedConversions();

        // RURExtSupportedSqlTypeForHashAggregation, over the connection when
        // the provider has one.
        virtual void InitializeSupportedSqlTypeForHashAggregation();

        // Serves in_engine from now on and installs, in this order, the
        // coercion handler, the cell-comparator and functor factories, the
        // column factory, the hasher and sort-key getter factories, the
        // pivot column generator and the hash-aggregation types. The
        // conversions policy is left to the context, which installs it next.
        void Initialize(RURExtSqlDataEngine& in_engine);

        ICoercionHandler* GetCoercionHandler() const
        {
            return m_coercionHandler.Get();
        }

        ICellComparatorFactory* GetCellComparatorFactory() const
        {
            return m_cellComparatorFactory.Get();
        }

        IFunctorFactory* GetFunctorFactory() const
        {
            return m_functorFactory.Get();
        }

        IColumnFactory* GetColumnFactory() const
        {
            return m_columnFactory.Get();
        }

        IPivotColumnGenerator* GetPivotColumnGenerator() const
        {
            return m_pivotColumnGenerator.Get();
        }

        ISupportedConversions* GetSupportedConversions() const
        {
            return m_supportedConversions.Get();
        }

        ISupportedSqlTypeForHashAggregation* GetSupportedSqlTypeForHashAggregation() const
        {
            return m_supportedSqlTypeForHashAggregation.Get();
        }

        RURExtHasherFactory* GetHasherFactory()
        {
            return m_hasherFactory.Get();
        }

        RURExtSortKeyGetterFactory* GetSortKeyGetterFactory()
        {
            return m_sortKeyGetterFactory.Get();
        }

    protected:
        // Null when the provider was made without one.
        RUR::IConnection* GetConnection() const
        {
            return m_connection;
        }

        // A subclass's Initialize operations reset these; resetting deletes
        // the object replaced. Declared in the order the hooks are deleted
        // last to first.
        Support::AutoPtr<ICoercionHandler> m_coercionHandler;
        Support::AutoPtr<ICellComparatorFactory> m_cellComparatorFactory;
        Support::AutoPtr<IFunctorFactory> m_functorFactory;
        Support::AutoPtr<IColumnFactory> m_columnFactory;
        Support::AutoPtr<IPivotColumnGenerator> m_pivotColumnGenerator;
        Support::AutoPtr<ISupportedConversions> m_supportedConversions;
        Support::AutoPtr<ISupportedSqlTypeForHashAggregation> m_supportedSqlTypeForHashAggregation;
        Support::AutoPtr<RURExtHasherFactory> m_hasherFactory;
        Support::AutoPtr<RURExtSortKeyGetterFactory> m_sortKeyGetterFactory;

    private:
        RURExtCustomBehaviorProvider(const RURExtCustomBehaviorProvider&) = delete;
        RURExtCustomBehaviorProvider& operator=(const RURExtCustomBehaviorProvider&) = delete;

        RURExtSqlDataEngine* m_dataEngine;
        RUR::IConnection* m_connection;
    };
}
}

#endif
