/*
 * Runs the optimizer passes over a statement tree in a fixed order, changing the tree in place.
 * One property switches the De Morgan, reorder, filter and simplify passes; passdown runs either
 * way, and a second property adds a last walk that evaluates caching. The constructor takes the
 * handler factory, passdown information and data engine context from the executor context, and
 * Optimize hands them to the passes that need them. After a pass, LogOptimizerPoint can dump the
 * tree, as chosen by bits in the log flags property.
 */
#include "SQLEngine/AEOptimizer/AEVireoOptimizer.h"

#include <memory>

#include "SQLEngine/AEManipulator/AEDeMorgansProcessor.h"
#include "SQLEngine/AEOptimizer/AEFilterOptimizer.h"
#include "SQLEngine/AEOptimizer/AEPassdownOpOptimizer.h"
#include "SQLEngine/AEOptimizer/AEReorderer.h"
#include "SQLEngine/AEOptimizer/AEValueExprSimplifier.h"
#include "SQLEngine/AETree/AEGraphVizLog.h"
#include "SQLEngine/AETree/AETreeLog.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"
#include "Support/AttributeData.h"
#include "Support/Vireo.h"
#include "Support/vireo_wstring.h"

using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // Built into wide strings where used, so that loading the library
    // converts nothing.
    const wchar_t* const g_aetreeLogName = L"AETree.log";
    const wchar_t* const g_postDeMorganDotLogName = L"AETreePostDeMorgan.dot";
    const wchar_t* const g_postReOrderDotLogName = L"AETreePostReOrder.dot";
    const wchar_t* const g_postOptimizeDotLogName = L"AETreePostOptimize.dot";
    const wchar_t* const g_postSimplifyDotLogName = L"AETreePostSimplify.dot";
    const wchar_t* const g_postPassdownDotLogName = L"AETreePostPassdown.dot";
    const wchar_t* const g_y = L"Y";

    // Bits combine: 0x22 dumps the tree after reordering and also writes it as a graph, while 0x20
    // alone dumps nothing, since LogOptimizerPoint first asks for the bit of the pass.
    const vireo_uint32 LOG_POST_REORDER = 0x02;
    const vireo_uint32 LOG_POST_OPTIMIZE = 0x04;
    const vireo_uint32 LOG_POST_PASSDOWN = 0x08;
    const vireo_uint32 LOG_POST_DEMORGAN = 0x10;
    const vireo_uint32 LOG_AS_GRAPH = 0x20;
    const vireo_uint32 LOG_POST_SIMPLIFY = 0x40;

    // The dump after one pass, when its bit is set; the text is built only
    // then.
    void LogOptimizerPoint(AETreeLog* in_log, vireo_uint32 in_flags, vireo_uint32 in_bit, const char* in_label,
                           const wchar_t* in_dotName, AEStatement* in_statement)
    {
        if ((nullptr == in_log) || (0 == (in_flags & in_bit)))
        {
            return;
        }
        in_log->LogTrace("Vireo::SQLEngine", "AEVireoOptimizer", "Optimize",
                         "%s ==========================================================", in_label);
        in_log->DumpToLog(in_statement);
        if (0 != (in_flags & LOG_AS_GRAPH))
        {
            // The extra parentheses are needed: without them this line would declare a function
            // named graph that takes a vireo_wstring.
            AEGraphVizLog graph((vireo_wstring(in_dotName)));
            graph.DumpToLog(in_statement);
        }
    }
}

    AEVireoOptimizer::AEVireoOptimizer(RURExtExecutorContext& in_context, unsigned int in_paramSetCount) :
        m_factory(in_context.GetOperationHandlerFactory()),
        m_passdownInfo(in_context.GetPassdownInformation()),
        m_context(in_context.GetDataEngineContext())
    {
        VIREO_ASSERT_MSG(nullptr != m_passdownInfo, "%s", "in_toCheckAndDeref");
        VIREO_ASSERT_MSG(nullptr != m_context, "%s", "in_toCheckAndDeref");
        // The factory may be null, and Optimize then passes that null on to AEPassdownOpOptimizer.
        // The other two pointers are required because Optimize dereferences them.
        if (nullptr != m_factory)
        {
            // Set here so that the count is in place before Optimize gives the factory to the
            // passdown pass.
            m_factory->SetParameterSetCount(in_paramSetCount);
        }
    }

    AEVireoOptimizer::~AEVireoOptimizer()
    {
    }

    void AEVireoOptimizer::Optimize(AEStatement* io_node)
    {
        VIREO_ASSERT(io_node);
        const vireo_uint32 flags = m_context->GetProperty(RUREXT_DATAENGINE_TREE_LOG_FLAGS)->GetUInt32Value();
        std::unique_ptr<AETreeLog> log;
        // A nonzero flags value creates the log even if it holds no pass bit. With zero the
        // pointer stays null and LogOptimizerPoint returns at once.
        if (0 != flags)
        {
            log.reset(new AETreeLog(vireo_wstring(g_aetreeLogName)));
        }

        if (vireo_wstring(g_y) == m_context->GetProperty(RUREXT_DATAENGINE_OPTIMIZE_AETREE)->GetWStringValue())
        {
            AEDeMorgansProcessor::apply(*m_context, io_node);
            LogOptimizerPoint(log.get(), flags, LOG_POST_DEMORGAN, "Post-DeMorgan's", g_postDeMorganDotLogName,
                              io_node);
            // A statement of another kind gets just the De Morgan pass from this block.
            if (AE_NT_STMT_QUERY == io_node->GetNodeType())
            {
                AEReorderer(*m_context).Optimize(io_node);
                LogOptimizerPoint(log.get(), flags, LOG_POST_REORDER, "Post-ReOrder", g_postReOrderDotLogName,
                                  io_node);
                AEFilterOptimizer(*m_context, *m_passdownInfo).Optimize(io_node);
                LogOptimizerPoint(log.get(), flags, LOG_POST_OPTIMIZE, "Post-Optimize", g_postOptimizeDotLogName,
                                  io_node);
                // Comes before passdown, so that the passdown pass meets COUNT(*) where a COUNT
                // over a literal stood.
                AEValueExprSimplifier().Optimize(io_node);
                LogOptimizerPoint(log.get(), flags, LOG_POST_SIMPLIFY, "Post-Simplify", g_postSimplifyDotLogName,
                                  io_node);
            }
        }

        AEPassdownOpOptimizer(m_factory).Optimize(io_node);
        LogOptimizerPoint(log.get(), flags, LOG_POST_PASSDOWN, "Post-Passdown", g_postPassdownDotLogName, io_node);

        if (vireo_wstring(g_y) == m_context->GetProperty(RUREXT_DATAENGINE_ENABLE_TABLE_CACHING)->GetWStringValue())
        {
            // Follows passdown, so that the caching decision is made on the tree as the passes
            // above have left it.
            for (AETreeWalker walker(io_node); walker.HasMore();)
            {
                AENode* node = walker.GetNext();
                if (node->IsRelationalExpr())
                {
                    node->GetAsRelationalExpr()->EvaluateUseCaching();
                }
            }
        }
    }
}
}
