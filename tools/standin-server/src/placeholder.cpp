namespace standin { int placeholder() { return 0; } }
