# PowerShell completion for glacialis: its options and their values; file
# names (PowerShell's own completion) only after --batch, the operands
# otherwise being numbers. Made from the option table
# (src/cli/option_table.h) by `make generate`. Load it from the profile:
#   . "$HOME\glacialis\glacialis.ps1"   (in $PROFILE)
Register-ArgumentCompleter -Native -CommandName glacialis, glacialis.exe -ScriptBlock {
  param($wordToComplete, $commandAst, $cursorPosition)
  $options = @(
    @{ Name = '--json'; Arg = $null; Values = @(); Help = 'the answer as one JSON object' },
    @{ Name = '--chart'; Arg = $null; Values = @(); Help = 'the wind chill chart' },
    @{ Name = '--batch'; Arg = $null; Values = @(); Help = 'an answer for every reading of the files' },
    @{ Name = '--csv'; Arg = $null; Values = @(); Help = 'with --batch: the answers as CSV' },
    @{ Name = '--temperature-column'; Arg = '='; Values = @(); Help = 'with --batch: the column of the temperatures' },
    @{ Name = '--wind-column'; Arg = '='; Values = @(); Help = 'with --batch: the column of the wind speeds' },
    @{ Name = '--no-header'; Arg = $null; Values = @(); Help = 'with --batch: CSV files without a header' },
    @{ Name = '--no-csv-header'; Arg = $null; Values = @(); Help = 'with --csv: no header row' },
    @{ Name = '--first-line'; Arg = '='; Values = @(); Help = 'with --batch: the number of the first line' },
    @{ Name = '--celsius'; Arg = $null; Values = @(); Help = 'degrees Celsius for bare temperatures, the chart and the screen' },
    @{ Name = '--fahrenheit'; Arg = $null; Values = @(); Help = 'degrees Fahrenheit for bare temperatures, said' },
    @{ Name = '--kph'; Arg = $null; Values = @(); Help = 'kilometres per hour for bare speeds, the chart and the screen' },
    @{ Name = '--mph'; Arg = $null; Values = @(); Help = 'miles per hour for bare speeds, said' },
    @{ Name = '--mps'; Arg = $null; Values = @(); Help = 'metres per second for bare speeds and the chart' },
    @{ Name = '--knots'; Arg = $null; Values = @(); Help = 'knots for bare speeds and the chart' },
    @{ Name = '--index'; Arg = '='; Values = @('siple-passel', '2001'); Help = 'the wind chill index' },
    @{ Name = '--plain'; Arg = $null; Values = @(); Help = 'the calculator as lines of text' },
    @{ Name = '--color'; Arg = ''; Values = @('auto', 'always', 'never'); Help = 'when to colour' },
    @{ Name = '--colour'; Arg = ''; Values = @('auto', 'always', 'never'); Help = 'when to colour' },
    @{ Name = '--help'; Arg = $null; Values = @(); Help = 'show the help and exit' },
    @{ Name = '-h'; Arg = $null; Values = @(); Help = 'show the help and exit' },
    @{ Name = '--version'; Arg = $null; Values = @(); Help = 'show the version and exit' },
    @{ Name = '-V'; Arg = $null; Values = @(); Help = 'show the version and exit' }
  )
  $word = "$wordToComplete"
  if ($word -match '^(--[a-z-]+)=(.*)$') {
    $name = $Matches[1]; $value = $Matches[2]
    foreach ($o in $options) {
      if ($o.Name -ne $name) { continue }
      foreach ($v in $o.Values) {
        if ($v -like "$value*") {
          [System.Management.Automation.CompletionResult]::new("$name=$v", $v, 'ParameterValue', $v)
        }
      }
    }
    return
  }
  # After --batch (or an abbreviation of it) a word that is no option is a
  # file: nothing here, and PowerShell completes the path.
  $batch = $commandAst.CommandElements | Where-Object { "$_" -match '^--b[a-z]*$' -and ('--batch').StartsWith("$_") }
  if ($batch -and -not $word.StartsWith('-')) { return }
  foreach ($o in $options) {
    if ($o.Name -like "$word*") {
      $text = if ($o.Arg -eq '=') { "$($o.Name)=" } else { $o.Name }
      [System.Management.Automation.CompletionResult]::new($text, $o.Name, 'ParameterName', $o.Help)
    }
  }
}
