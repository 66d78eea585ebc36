/*
 * Joins two inputs by scanning the right one again for each left row and returning the pairs that
 * pass the optional condition. The flag m_advanceOuter carries the loop's position between DoMove
 * calls: true means a new left row is due, false means the right scan goes on. Open, Reset and
 * Close take the operands and the condition through their life cycle together, and RewindLoop puts
 * the flag back. The outer bookmark methods serve derived joins in which one side of a row can be
 * absent; they append a byte of flags to the pair of bookmarks.
 */
#include "SQLEngine/Executor/ETree/Relational/ETNestedLoopJoin.h"

#include <cstring>
#include <utility>

#include "Support/Vireo.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // The bits of an outer join bookmark's last byte.
    const unsigned char RIGHT_ABSENT = 1;
    // The two values are separate bits, so one byte can hold either flag or both.
    const unsigned char LEFT_ABSENT = 2;

    // The largest pair that leaves room for that byte in a 16-bit size.
    const vireo_uint16 MAX_OUTER_PAIR_SIZE = 65534;
}

    // Without a condition, each pair of rows is returned, as in a cross join. m_condition stays
    // null, which is why the methods below test it before use.
    ETNestedLoopJoin::ETNestedLoopJoin(AutoPtr<ETRelationalExpr> in_left, AutoPtr<ETRelationalExpr> in_right) :
        ETJoin(std::move(in_left), std::move(in_right)), m_advanceOuter(true)
    {
    }

    // This form requires a condition and throws if it is null.
    ETNestedLoopJoin::ETNestedLoopJoin(AutoPtr<ETRelationalExpr> in_left, AutoPtr<ETRelationalExpr> in_right,
                                       AutoPtr<ETBooleanExpr> in_condition) :
        ETJoin(std::move(in_left), std::move(in_right)), m_condition(std::move(in_condition)), m_advanceOuter(true)
    {
        CheckCondition(m_condition.Get());
    }

    ETNestedLoopJoin::~ETNestedLoopJoin()
    {
    }

    void ETNestedLoopJoin::Open(const Context& in_context)
    {
        if (!m_condition.IsNull())
        {
            // Opened before the try block: if this fails, neither operand has been opened yet and
            // there is nothing to undo.
            m_condition->Open();
        }
        Context inputContext;
        // Only the cursor type is passed on to the inputs.
        inputContext.SetCursorType(in_context.GetCursorType());
        try
        {
            GetLeftOperand()->Open(inputContext);
            try
            {
                GetRightOperand()->Open(inputContext);
            }
            catch (...)
            {
                // Closes the left input when the right one fails to open. The rethrow then reaches
                // the outer handler, which closes the condition, so a failed Open undoes its
                // earlier steps in turn.
                GetLeftOperand()->Close();
                throw;
            }
        }
        catch (...)
        {
            if (!m_condition.IsNull())
            {
                m_condition->Close();
            }
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
    }

    bool ETNestedLoopJoin::IsOpen() const
    {
        return GetLeftOperand()->IsOpen() && GetRightOperand()->IsOpen() &&
               (m_condition.IsNull() || m_condition->IsOpen());
    }

    void ETNestedLoopJoin::Close()
    {
        if (!IsOpen())
        {
            return;
        }
        GetLeftOperand()->Close();
        GetRightOperand()->Close();
        if (!m_condition.IsNull())
        {
            m_condition->Close();
        }
        // Open does not set the loop state itself, so it is put back here for the next run. In the
        // left outer join this also clears the match flag.
        RewindLoop();
    }

    void ETNestedLoopJoin::Reset()
    {
        // The right input is not reset here because DoMove resets it after each left row it
        // fetches, including the first.
        GetLeftOperand()->Reset();
        if (!m_condition.IsNull())
        {
            m_condition->Reset();
        }
        RewindLoop();
    }

    void ETNestedLoopJoin::DisableCacheSelectivelyInSubtree()
    {
        GetLeftOperand()->DisableCacheSelectivelyInSubtree();
    }

    bool ETNestedLoopJoin::IsOffsetSupported()
    {
        return GetLeftOperand()->IsOffsetSupported() && GetRightOperand()->IsOffsetSupported();
    }

    bool ETNestedLoopJoin::GetRowCount(vireo_uint64&)
    {
        // The number of matching pairs is not known without running the loop, so no count is given
        // and the out parameter is left alone.
        return false;
    }

    bool ETNestedLoopJoin::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        return RetrieveInputData(in_column, io_request);
    }

    bool ETNestedLoopJoin::MarkCell(vireo_uint16 in_column)
    {
        return MarkInputCell(in_column);
    }

    void ETNestedLoopJoin::RewindLoop()
    {
        m_advanceOuter = true;
    }

    // Suppose left rows A and B, with two right rows that both match A only. The first two calls
    // return A with each of them. The third exhausts the right input, moves to B, rescans without
    // a match, finds the left input at its end and returns false.
    bool ETNestedLoopJoin::DoMove(const ETMoveRequest& in_request)
    {
        ETRelationalExpr& left = *GetLeftOperand();
        ETRelationalExpr& right = *GetRightOperand();
        for (;;)
        {
            if (!m_advanceOuter)
            {
                while (right.Move(in_request))
                {
                    // Any outcome other than ET_TRUE skips the pair.
                    if (m_condition.IsNull() || (ET_TRUE == m_condition->Evaluate()))
                    {
                        return true;
                    }
                }
                m_advanceOuter = true;
            }
            if (!left.Move(in_request))
            {
                return false;
            }
            // The right input is at its end after the previous left row; without the reset, later
            // left rows would find nothing to pair with.
            right.Reset();
            m_advanceOuter = false;
        }
    }

    vireo_uint16 ETNestedLoopJoin::GetOuterBookmarkSize()
    {
        // The ETJoin version is named explicitly, as an unqualified call could reach the outer
        // join's own GetBookmarkSize, which calls this method. It also fills the size cache that
        // the bookmark methods need.
        const vireo_uint16 pair = ETJoin::GetBookmarkSize();
        if ((BOOKMARK_NOT_SUPPORTED == pair) || (MAX_OUTER_PAIR_SIZE < pair))
        {
            return BOOKMARK_NOT_SUPPORTED;
        }
        // The extra byte holds the absence flags, so sizes 4 and 6 give 11.
        return static_cast<vireo_uint16>(pair + 1);
    }

    void ETNestedLoopJoin::GetOuterBookmark(unsigned char* out_bookmark, bool in_leftAbsent, bool in_rightAbsent)
    {
        CheckBookmarksUsable("BOOKMARK_NOT_SUPPORTED != this->GetBookmarkSize()");
        const vireo_uint16 leftSize = GetLeftBookmarkSize();
        const vireo_uint16 rightSize = GetRightBookmarkSize();
        if (in_leftAbsent)
        {
            // An absent side has no row to ask for a bookmark. Its bytes are zeroed, so the layout
            // and offsets stay the same for each row.
            std::memset(out_bookmark, 0, leftSize);
        }
        else
        {
            GetLeftOperand()->GetBookmark(out_bookmark);
        }
        if (in_rightAbsent)
        {
            std::memset(out_bookmark + leftSize, 0, rightSize);
        }
        else
        {
            GetRightOperand()->GetBookmark(out_bookmark + leftSize);
        }
        // With sizes 4 and 6 the flags go into byte 10; a row without a right side stores 1 there
        // and zeros in bytes 4 to 9.
        out_bookmark[leftSize + rightSize] = static_cast<unsigned char>((in_leftAbsent ? LEFT_ABSENT : 0) |
                                                                        (in_rightAbsent ? RIGHT_ABSENT : 0));
    }

    bool ETNestedLoopJoin::GotoOuterBookmark(const unsigned char* in_bookmark, const char* in_unsupportedText,
                                             bool& out_leftAbsent, bool& out_rightAbsent)
    {
        CheckBookmarksUsable(in_unsupportedText);
        const vireo_uint16 leftSize = GetLeftBookmarkSize();
        const unsigned char sides = in_bookmark[leftSize + GetRightBookmarkSize()];
        const bool leftAbsent = (0 != (sides & LEFT_ABSENT));
        const bool rightAbsent = (0 != (sides & RIGHT_ABSENT));
        // An absent side counts as positioned and its operand is not moved. The right operand is
        // tried only if the left succeeded.
        bool positioned = leftAbsent || GetLeftOperand()->MoveToBookmark(in_bookmark);
        if (positioned && !rightAbsent)
        {
            positioned = GetRightOperand()->MoveToBookmark(in_bookmark + leftSize);
        }
        // Both flags are reported even when positioning fails, so the caller should look at the
        // return value as well.
        out_leftAbsent = leftAbsent;
        out_rightAbsent = rightAbsent;
        return positioned;
    }

    bool ETNestedLoopJoin::EnableRowWarnings()
    {
        return EnableChildRowWarnings();
    }

    void ETNestedLoopJoin::PostRowWarnings()
    {
        PostChildRowWarnings();
    }
}
}
