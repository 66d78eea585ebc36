#ifndef VIREO_SQLENGINE_RUREXTOPERATIONHANDLERFACTORY_H
#define VIREO_SQLENGINE_RUREXTOPERATIONHANDLERFACTORY_H

#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class IAggregationHandler;
    class IBooleanExprHandler;
    class IDistinctHandler;
    class IExceptHandler;
    class IIntersectHandler;
    class IJoinHandler;
    class INativeQueryHandler;
    class IPivotHandler;
    class IProjectionHandler;
    class ISortHandler;
    class ITopHandler;
    class IUnionHandler;
    class IUnpivotHandler;
    class RURExtResultSet;

    // Where the optimizer asks a data store for one handler per operator it
    // could pass down. Every creator here answers null, so a data store that
    // overrides none keeps every operator in the engine. The tables given
    // are shared: a handler may keep them. The caller owns the handler.
    class RURExtOperationHandlerFactory
    {
    public:
        RURExtOperationHandlerFactory();

        virtual ~RURExtOperationHandlerFactory();

        // The number of parameter sets of the statement about to run, set
        // before any handler is asked for. 0 fails the assertion and keeps
        // the count held.
        virtual void SetParameterSetCount(vireo_uint32 in_count);

        virtual Support::AutoPtr<IAggregationHandler> CreateAggregationHandler(
            const Support::SharedPtr<RURExtResultSet>& in_table);

        virtual Support::AutoPtr<IBooleanExprHandler> CreateFilterHandler(
            const Support::SharedPtr<RURExtResultSet>& in_table);

        virtual Support::AutoPtr<IJoinHandler> CreateJoinHandler(const Support::SharedPtr<RURExtResultSet>& in_left,
                                                                 const Support::SharedPtr<RURExtResultSet>& in_right,
                                                                 AEJoinType in_joinType);

        virtual Support::AutoPtr<IUnionHandler> CreateUnionHandler();

        virtual Support::AutoPtr<IUnpivotHandler> CreateUnpivotHandler(
            const Support::SharedPtr<RURExtResultSet>& in_table);

        virtual Support::AutoPtr<IExceptHandler> CreateExceptHandler();

        virtual Support::AutoPtr<IIntersectHandler> CreateIntersectHandler();

        virtual Support::AutoPtr<IProjectionHandler> CreateProjectionHandler(
            const Support::SharedPtr<RURExtResultSet>& in_table);

        // For a projection over the one-row table of a query without FROM.
        virtual Support::AutoPtr<IProjectionHandler> CreateProjectionHandler();

        virtual Support::AutoPtr<IPivotHandler> CreatePivotHandler(
            const Support::SharedPtr<RURExtResultSet>& in_table);

        virtual Support::AutoPtr<IDistinctHandler> CreateDistinctHandler();

        virtual Support::AutoPtr<INativeQueryHandler> CreateNativeQueryHandler();

        virtual Support::AutoPtr<ITopHandler> CreateTopHandler(const Support::SharedPtr<RURExtResultSet>& in_table);

        virtual Support::AutoPtr<ISortHandler> CreateSortHandler(const Support::SharedPtr<RURExtResultSet>& in_table);

    protected:
        // 1 until the optimizer sets it: one parameter set is the common case.
        vireo_uint32 GetParameterSetCount() const
        {
            return m_parameterSetCount;
        }

    private:
        RURExtOperationHandlerFactory(const RURExtOperationHandlerFactory&) = delete;
        RURExtOperationHandlerFactory& operator=(const RURExtOperationHandlerFactory&) = delete;

        vireo_uint32 m_parameterSetCount;
    };
}
}

#endif
