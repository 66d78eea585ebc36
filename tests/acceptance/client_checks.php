<?php
// The checks of an acceptance client written in PHP: a check passes, or
// keeps its name and what was seen. Each scenario runs through scenario(),
// where what it throws fails it by its name and the next one runs. finish()
// prints every failed check by name and the counts, and gives the exit
// status.

$passed = 0;
$failed = [];

// A value for a message: a long text by its length and its beginning.
function shown($value): string
{
    if (is_string($value) && strlen($value) > 80) {
        return strlen($value) . ' bytes beginning ' . json_encode(substr($value, 0, 40), JSON_UNESCAPED_UNICODE);
    }
    return substr((string)json_encode($value, JSON_UNESCAPED_UNICODE), 0, 400);
}

function check(string $name, $got, $want): void
{
    global $passed, $failed;
    if ($got === $want) {
        $passed++;
    } else {
        $failed[] = "$name:\n    got  " . shown($got) . "\n    want " . shown($want);
    }
}

function check_true(string $name, bool $condition, string $detail): void
{
    global $passed, $failed;
    if ($condition) {
        $passed++;
    } else {
        $failed[] = "$name: $detail";
    }
}

function scenario(string $name, callable $body): void
{
    global $failed;
    try {
        $body();
    } catch (Throwable $e) {
        $where = basename(dirname($e->getFile())) . '/' . basename($e->getFile()) . ':' . $e->getLine();
        $failed[] = "$name: stopped by " . get_class($e) . ': ' . $e->getMessage() . " at $where";
    }
}

function finish(string $label): int
{
    global $passed, $failed;
    foreach ($failed as $failure) {
        echo "FAILED $failure\n";
    }
    printf("%s: %d passed, %d failed\n", $label, $passed, count($failed));
    return $failed ? 1 : 0;
}
