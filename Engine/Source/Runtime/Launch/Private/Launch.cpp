#include "LaunchEngineLoop.h"

#include <cstdio>

namespace
{
	// The game's log is its output: progress goes to standard output, problems to standard error.
	void WriteLog(const FLogCategory& Category, ELogVerbosity::Type Verbosity, const FString& Message)
	{
		// The log itself reports fatal errors before it aborts.
		if (Verbosity == ELogVerbosity::Fatal)
		{
			return;
		}
		const std::string Name = FString(Category.Name).ToUtf8();
		const std::string Text = Message.ToUtf8();
		if (Verbosity > ELogVerbosity::Warning)
		{
			std::fprintf(stdout, "%s: %s\n", Name.c_str(), Text.c_str());
			return;
		}
		// Keeps the two streams in order when they share a terminal or a file.
		std::fflush(stdout);
		std::fprintf(stderr, "%s: %s%s\n", Name.c_str(), Verbosity == ELogVerbosity::Error ? "Error: " : "Warning: ", Text.c_str());
		std::fflush(stderr);
	}
}

int main(int ArgC, char* ArgV[])
{
	FLog::SetSink(&WriteLog);
	FEngineLoop EngineLoop;
	const int32 PreInitResult = EngineLoop.PreInit(ArgC, ArgV);
	if (PreInitResult != 0)
	{
		return PreInitResult;
	}
	const int32 InitResult = EngineLoop.Init();
	if (InitResult != 0)
	{
		EngineLoop.Exit();
		return InitResult;
	}
	while (!EngineLoop.IsEngineExitRequested())
	{
		EngineLoop.Tick();
	}
	EngineLoop.Exit();
	return 0;
}
