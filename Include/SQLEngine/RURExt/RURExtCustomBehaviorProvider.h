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
    class IFunctorFactory;
    class RURExtSqlDataEngine;
    class IPivotColumnGenerator;
    class ISupportedConversions;

    // The one place where a data store replaces the engine's behaviour: it
    // owns one object per hook, which a subclass installs in its own
    // Initialize operations. Every accessor answers null until its hook is
    // initialized.
    class RURExtCustomBehaviorProvider
    {
    public:
        RURExtCustomBehaviorProvider();

        // The provider of a data store that reads its connection.
        explicit RURExtCustomBehaviorProvider(RUR::IConnection& in_connection);

        virtual ~RURExtCustomBehaviorProvider();

        // Serves in_engine from now on and installs every hook but the
        // conversions policy, which the context installs next.
        void Initialize(RURExtSqlDataEngine& in_engine);

        // Each Initialize operation installs its default hook in place of
        // the one installed before (deleted unless it is the same object).

        // RURExtCellComparatorFactory.
        virtual void InitializeCellComparatorFactory();

        // RURExtCoercionHandler.
        virtual void InitializeCoercionHandler();

        // RURExtFunctorFactory.
        virtual void InitializeFunctorFactory();

        // Installs the data store's conversions policy; the base has no
        // default policy yet and installs none.
        virtual void InitializeSupportedConversions();

        // Installs the default namer of PIVOT measure columns,
        // RURExtPivotColumnGenerator, in place of the one installed before.
        virtual void InitializePivotColumnGenerator();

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

        ISupportedConversions* GetSupportedConversions() const
        {
            return m_supportedConversions.Get();
        }

        IPivotColumnGenerator* GetPivotColumnGenerator() const
        {
            return m_pivotColumnGenerator.Get();
        }

    protected:
        // Null when the provider was made without one.
        RUR::IConnection* GetConnection() const
        {
            return m_connection;
        }

        // A subclass's Initialize operations reset these; resetting deletes
        // the object replaced.
        Support::AutoPtr<ICoercionHandler> m_coercionHandler;
        Support::AutoPtr<ICellComparatorFactory> m_cellComparatorFactory;
        Support::AutoPtr<IFunctorFactory> m_functorFactory;
        Support::AutoPtr<IPivotColumnGenerator> m_pivotColumnGenerator;
        Support::AutoPtr<ISupportedConversions> m_supportedConversions;

    private:
        RURExtCustomBehaviorProvider(const RURExtCustomBehaviorProvider&) = delete;
        RURExtCustomBehaviorProvider& operator=(const RURExtCustomBehaviorProvider&) = delete;

        RURExtSqlDataEngine* m_dataEngine;
        RUR::IConnection* m_connection;
    };
}
}

#endif
