// Start-up, main loop and shutdown (being written).
int run_program() { return 0; }
